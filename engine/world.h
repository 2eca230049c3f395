#pragma once
// The lists the frame loop walks: root objects, pending Starts, the update list and the destroy
// queue. Engine-internal; game code goes through GameObject, Component and GameLoop.
#include <vector>

#include "engine/object.h"

namespace engine {

class World {
 public:
  static std::vector<Transform*>& roots();
  // Brings the activation state of `go` and everything below it up to date, delivering Awake,
  // OnEnable and OnDisable and stopping routines of objects that became inactive.
  static void Refresh(GameObject* go);
  static void Reconcile(Component* c);

  static void RunStarts();
  enum class UpdateKind { Fixed, Normal, Late };
  static void RunUpdates(UpdateKind kind);

  static void FlagDestroy(GameObject* go);
  static void FlagDestroy(Component* c);
  static void FlushDestroyed();
  // Flags every root (kept ones too when includeKept) and frees them now.
  static void DestroyAll(bool includeKept);

  static GameObject* Instantiate(const GameObject* original, Transform* parent, const Component* want,
                                 Component** found);
  static GameObject* CopyTree(const GameObject* src, Transform* parent, ReferenceRemapper& map,
                              std::vector<Component*>& copies);

  // While a component callback, routine step or hook runs: frees and scene swaps must wait.
  static bool inCallback();
  struct CallbackScope {
    CallbackScope();
    ~CallbackScope();
    CallbackScope(const CallbackScope&) = delete;
    CallbackScope& operator=(const CallbackScope&) = delete;
  };

  // Runs fn; an exception is logged as "Exception in <what> of <object name>: <message>".
  static void Guarded(const Component* c, const char* what, const std::function<void()>& fn);
  static void LogException(const std::string& what, const std::string& objectName);  // inside catch
};

}  // namespace engine
