#pragma once
// A pool of copies of one template object kept inactive under the pool's own object: Get hands out
// an active copy placed like the template, Put takes any object back (adopting strangers).
#include <string>
#include <vector>

#include "engine/object.h"

class BhvEasyPool : public engine::ComponentOf<BhvEasyPool> {
 public:
  // A component on a pooled object that wants to hear when it is taken and when it comes back.
  class IPoolRecycle {
   public:
    virtual ~IPoolRecycle() = default;
    virtual void OnRecycleGet() = 0;
    virtual void OnRecyclePut() = 0;
  };

  // The template; left empty, the pool's first child becomes it (and is deactivated).
  engine::GameObject* cloneObject = nullptr;
  // Free objects, last put first taken; never one twice.
  std::vector<engine::Ref<engine::GameObject>> stack;
  int cacheCount = 0;  // children of the pool at the last Put
  int initCacheSize = 5;

  void Awake() override;
  void OnDestroy() override { stack.clear(); }

  engine::GameObject* Get();
  void Put(engine::GameObject* obj);
  // Puts the object back after `time` seconds (a routine of the pool; an object destroyed meanwhile
  // is skipped).
  void Put(engine::GameObject* obj, float time);
  // Every active child of the pool goes back; objects in use elsewhere are not touched.
  void PutAll();
  void Init(engine::GameObject* clone, int cacheSize);
  void ClearAll();
  // Makes `layout` hold exactly maxCount children, taking them from the pool or giving the extra
  // ones back.
  void FillChild(engine::Transform* layout, int maxCount);

  // Free objects still alive (one destroyed while free is simply gone).
  int freeCount() const;

  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(cloneObject);
    r(stack);
  }

 private:
  void TakeTemplateFromFirstChild();
  void MakeCopies(int count, bool stripCloneSuffix);
  engine::Routine PutLater(engine::Ref<engine::GameObject> obj, float time);
};

namespace KivUtils {
// Drops every "(Clone)" from an object name.
std::string WithoutCloneSuffix(std::string name);
}  // namespace KivUtils
