#pragma once
// A pool that is a plain object rather than a component: copies of a template kept inactive under
// a parent transform of the caller's choosing.
#include <vector>

#include "engine/object.h"

// A component on an object of a SceneObjectPool that wants to hear when it is taken and put back.
class IPoolRecycle {
 public:
  virtual ~IPoolRecycle() = default;
  virtual void OnRecycleGet() = 0;
  virtual void OnRecyclePut() = 0;
};

class SceneObjectPool {
 public:
  // With no template, the parent's first child becomes it (deactivated); then cacheCount copies
  // are made under the parent and put.
  SceneObjectPool(engine::GameObject* templateObject, engine::Transform* parent, int cacheCount = 3,
                  int maxPoolCount = -1);

  engine::GameObject* cloneObject = nullptr;
  std::vector<engine::Ref<engine::GameObject>> stack;
  int cacheCount = 3;
  int maxPoolCount = -1;  // kept, not enforced
  engine::Ref<engine::Transform> parent;

  // nullptr with the warning "CloneObject Is Null!" when there is no template.
  engine::GameObject* Get();
  void Put(engine::GameObject* obj);
  void PutAll();
  // Destroys the free objects when destroyAll, then forgets them.
  void Clear(bool destroyAll);
};
