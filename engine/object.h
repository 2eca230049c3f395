#pragma once
// The object model: GameObjects in a tree of Transforms, each owning Components that the frame loop
// calls. Ref<T> is the weak handle long-lived code keeps across frames.
//
// Lifecycle (what the game relies on):
// - Awake once, when the object is first active in the hierarchy (even if the component is disabled);
//   OnEnable right after (if enabled) and on every re-activation; OnDisable on deactivation and before
//   destruction; OnDestroy last (only for components that had their Awake).
// - Start once, before the first Update, never inside the call that created the component: pending
//   Starts run before the fixed steps and again just before Update. Starts run in the order the
//   components became enabled.
// - Builders create objects inactive (GameObject::Create(name, parent, false)) or under an inactive
//   root, set fields and children, then SetActive(true): that is when Awake/OnEnable run.
// - Destroy flags at once (Ref<T> reads empty, no more updates, routines and delayed calls stop) and
//   frees at the end of the frame, so raw pointers stay valid until then. Nothing is freed while a
//   callback runs.
// - Update, FixedUpdate and LateUpdate visit components in the order their Start ran.
// - Objects created during a frame join the next walk. Deactivating an object stops the routines of
//   every component under it; a disabled component keeps its routines but gets no updates.
// - An exception out of any hook is caught, logged with the object's name, and the frame goes on.
//
// Copying (Instantiate): every component class derives through ComponentOf<Self> (or
// ComponentOf<Self, Base> for a class under an abstract base), which clones it with its copy
// constructor. A component that holds pointers or Refs to objects or components overrides
//   void RemapReferences(ReferenceRemapper& r) override { r(target); r(items); Base::RemapReferences(r); }
// so that references into the copied tree point into the copy; references outside it stay as they
// are. A component with only value fields needs nothing else. std::function members that capture
// `this` cannot be remapped: build them in Awake, not in the constructor. A component with members
// that cannot be copied (unique_ptr, a live resource) writes its own copy constructor.
#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/math.h"
#include "engine/routine.h"

namespace engine {

class GameObject;
class Transform;
class Component;
class ReferenceRemapper;

// Shared with every Ref to the object: cleared when the object is destroyed.
struct ObjectLife {
  bool alive = true;
};

// Identity and liveness shared by GameObjects and Components.
class Object {
 public:
  virtual ~Object() = default;
  // Unique for the whole process, never reused.
  int32_t GetInstanceID() const { return mInstanceId; }
  // True once Destroy was called on it (or on an ancestor), even before it is freed.
  bool destroyed() const { return !mLife->alive; }
  const std::shared_ptr<ObjectLife>& life() const { return mLife; }

 protected:
  Object();
  Object(const Object&);  // a copy is a new object: fresh id and liveness
  Object& operator=(const Object&) = delete;

 private:
  friend class World;
  friend class GameObject;
  int32_t mInstanceId;
  std::shared_ptr<ObjectLife> mLife;
};

// Weak handle: reads as empty once its object has been destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}  // NOLINT
  Ref(T* p) : mPtr(p) {   // NOLINT: a Ref is made from a pointer wherever one is kept
    if (p) mLife = p->life();
  }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) : mPtr(o.get()) {  // NOLINT
    if (mPtr) mLife = o.life();
  }

  T* get() const { return mLife && mLife->alive ? mPtr : nullptr; }
  operator T*() const { return get(); }  // NOLINT
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  void reset() { mPtr = nullptr; mLife.reset(); }
  const std::shared_ptr<ObjectLife>& life() const { return mLife; }

  // Compares what the handles read now: two handles of destroyed objects are equal (both empty).
  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }

 private:
  T* mPtr = nullptr;
  std::shared_ptr<ObjectLife> mLife;
};

enum class SendMessageOptions { DontRequireReceiver, RequireReceiver };

class Component : public Object {
 public:
  ~Component() override;

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void FixedUpdate() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationQuit() {}

  GameObject* gameObject() const { return mGameObject; }
  Transform* transform() const;
  const std::string& name() const;

  bool enabled() const { return mEnabled; }
  void SetEnabled(bool value);
  bool isActiveAndEnabled() const;
  // Destroy(component) was called on this component itself (its object stays).
  bool removed() const { return mDestroyQueued; }

  // Runs the body at once up to its first co_await. Refused (logged, empty handle) on an object that
  // is not active in the hierarchy.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // Delayed calls go on while the object is inactive and end when it is destroyed. A delay of 0
  // runs in the next frame's routine phase.
  InvokeId Invoke(std::function<void()> fn, float seconds);
  InvokeId InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate);
  void CancelInvoke();
  void CancelInvoke(InvokeId id);
  bool IsInvoking() const;

  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;

  bool SendMessage(std::string_view message, SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  // Instantiate's copy hooks (see the header comment). Clone returns nullptr for a class that cannot
  // be copied; ComponentOf supplies it.
  virtual Component* Clone() const { return nullptr; }
  virtual void RemapReferences(ReferenceRemapper&) {}

  using MessageHandler = std::function<void(Component*, const std::any&)>;
  // Looks up a handler registered under `message` (nullptr if none).
  const MessageHandler* FindMessageHandler(std::string_view message) const;

 protected:
  Component();
  // Copies the `enabled` flag and the message handlers; the copy is a fresh, unattached component.
  Component(const Component& o);

  // Handlers are stored without `this`, so they survive copying: register them in the constructor.
  template <class T>
  void RegisterMessage(std::string message, void (T::*method)()) {
    mMessages.emplace_back(std::move(message), [method](Component* c, const std::any&) {
      (static_cast<T*>(c)->*method)();
    });
  }
  template <class T>
  void RegisterMessage(std::string message, void (T::*method)(const std::any&)) {
    mMessages.emplace_back(std::move(message), [method](Component* c, const std::any& arg) {
      (static_cast<T*>(c)->*method)(arg);
    });
  }

 private:
  friend class World;
  friend class GameObject;
  friend class RoutineScheduler;

  GameObject* mGameObject = nullptr;
  bool mEnabled = true;
  bool mAwoken = false;
  bool mEnableDelivered = false;   // OnEnable ran without a matching OnDisable yet
  bool mStarted = false;
  bool mStartQueued = false;
  bool mInUpdateList = false;
  bool mDestroyQueued = false;     // Destroy(component) on an object that stays
  std::vector<std::pair<std::string, MessageHandler>> mMessages;
  std::vector<RoutineState*> mRoutines;
  int mInvokeCount = 0;
};

// Base for concrete components: supplies Clone through the copy constructor.
template <class T, class Base = Component>
class ComponentOf : public Base {
 public:
  using Base::Base;
  Component* Clone() const override { return new T(static_cast<const T&>(*this)); }
};

class Transform final : public Component {
 public:
  Transform* parent() const { return mParent; }
  // worldPositionStays keeps the world position, z rotation and scale; otherwise the local values
  // stay. Refused (logged) when `parent` is this transform or below it.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  Transform* root();

  int childCount() const { return static_cast<int>(mChildren.size()); }
  Transform* GetChild(int index) const;
  // The live child list: code that moves children elsewhere walks a copy.
  const std::vector<Transform*>& children() const { return mChildren; }
  // Child by name, or a path of names "a/b/c"; inactive children count. nullptr when absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;  // true for itself too

  // Among the parent's children (or the scene's root objects for a root).
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling();

  Vector3 localPosition() const { return mLocalPosition; }
  void SetLocalPosition(Vector3 p) { mLocalPosition = p; }
  Vector3 localEulerAngles() const { return mLocalEuler; }
  void SetLocalEulerAngles(Vector3 e) { mLocalEuler = e; }
  Vector3 localScale() const { return mLocalScale; }
  void SetLocalScale(Vector3 s) { mLocalScale = s; }

  // World values. Rotation is about z for placement (x and y angles are carried but do not turn
  // positions); z positions add up through the parents.
  Vector3 position() const;
  void SetPosition(Vector3 p);
  Vector3 eulerAngles() const;
  void SetEulerAngles(Vector3 e);
  Vector3 lossyScale() const;
  Vector3 up() const;
  Vector3 right() const;
  void Translate(Vector3 delta) { SetPosition(position() + delta); }

  Vector3 TransformPoint(Vector3 local) const;
  Vector3 InverseTransformPoint(Vector3 world) const;
  Vector3 TransformDirection(Vector3 local) const;       // rotation only
  Vector3 InverseTransformDirection(Vector3 world) const;
  Vector3 TransformVector(Vector3 local) const;          // rotation and scale
  Vector3 InverseTransformVector(Vector3 world) const;
  Affine2 localToWorld() const;
  Affine2 worldToLocal() const { return localToWorld().Inverse(); }
  Affine2 localMatrix() const;

 private:
  friend class World;
  friend class GameObject;
  Transform* mParent = nullptr;
  std::vector<Transform*> mChildren;
  Vector3 mLocalPosition;
  Vector3 mLocalEuler;
  Vector3 mLocalScale{1, 1, 1};
};

class GameObject final : public Object {
 public:
  // Active by default, like a new object in a scene; builders pass active = false. Made under a
  // destroyed parent it is destroyed with it.
  static GameObject* Create(std::string name, Transform* parent = nullptr, bool active = true);
  // Flagged now, freed at the end of the frame.
  static void Destroy(GameObject* obj);
  // An active object by name or by path ("Canvas/Panel/btnClose"); nullptr when absent.
  static GameObject* Find(std::string_view nameOrPath);
  // The root objects in order (a copy, safe to walk while the tree changes).
  static std::vector<GameObject*> RootObjects();

  const std::string& name() const { return mName; }
  void SetName(std::string name) { mName = std::move(name); }
  Transform* transform() const { return mTransform; }

  void SetActive(bool value);
  bool activeSelf() const { return mActiveSelf; }
  bool activeInHierarchy() const { return mActiveInHierarchy; }
  bool dontDestroyOnLoad() const { return mDontDestroyOnLoad; }

  template <class T, class... A>
  T* AddComponent(A&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent takes a component type");
    static_assert(!std::is_same_v<T, Transform>, "every object already has its Transform");
    T* c = new T(std::forward<A>(args)...);
    AttachComponent(c);
    return c;
  }
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent(bool includeInactive = false) const;
  // Every live component, the Transform first.
  const std::vector<Component*>& components() const { return mComponents; }

  // Reaches every component of this object (enabled or not) that registered a handler under the name;
  // an inactive object receives nothing. Returns whether any did; with RequireReceiver none logs an error.
  bool SendMessage(std::string_view message, SendMessageOptions options = SendMessageOptions::DontRequireReceiver);
  bool SendMessage(std::string_view message, const std::any& arg,
                   SendMessageOptions options = SendMessageOptions::DontRequireReceiver);

  ~GameObject() override;

 private:
  friend class World;
  friend class Transform;
  friend class Component;
  friend void DontDestroyOnLoad(GameObject* obj);
  explicit GameObject(std::string name);
  void AttachComponent(Component* c);

  std::string mName;
  Transform* mTransform = nullptr;
  std::vector<Component*> mComponents;  // owned; mComponents[0] is the Transform
  bool mActiveSelf = true;
  bool mActiveInHierarchy = false;
  bool mDontDestroyOnLoad = false;
};

// Copies a template tree with its components and fields under `parent` (local values kept); references
// inside the tree point inside the copy. The copy keeps the template's name and active flag.
GameObject* Instantiate(const GameObject* original, Transform* parent = nullptr);
// Copies the component's object and returns the matching component of the copy.
template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent = nullptr);
void Destroy(GameObject* obj);
// Removes one component at the end of the frame (the Transform cannot be removed).
void Destroy(Component* component);
// Keeps the object's root across scene loads.
void DontDestroyOnLoad(GameObject* obj);

// Maps references held by a copied component from the template tree to the copy.
class ReferenceRemapper {
 public:
  template <class T>
  T* Map(T* p) const {
    if (!p) return nullptr;
    auto it = mMap.find(static_cast<const Object*>(p));
    return it == mMap.end() ? p : static_cast<T*>(it->second);
  }
  template <class T>
  void operator()(T*& field) const { field = Map(field); }
  template <class T>
  void operator()(Ref<T>& field) const {
    if (T* p = field.get()) field = Ref<T>(Map(p));
  }
  template <class T>
  void operator()(std::vector<T>& fields) const {
    for (auto& f : fields) (*this)(f);
  }
  template <class T, size_t N>
  void operator()(std::array<T, N>& fields) const {
    for (auto& f : fields) (*this)(f);
  }

  void Add(const Object* from, Object* to) { mMap[from] = to; }

 private:
  std::unordered_map<const Object*, Object*> mMap;
};

// ---- templates ----

// Queries see the components of an object until it is freed (OnDestroy can still look around);
// a component removed on its own with Destroy(component) is left out at once.
template <class T>
T* GameObject::GetComponent() const {
  for (Component* c : mComponents)
    if (!c->removed())
      if (T* t = dynamic_cast<T*>(c)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (Component* c : mComponents)
    if (!c->removed())
      if (T* t = dynamic_cast<T*>(c)) out.push_back(t);
  return out;
}

namespace detail {
template <class T>
void CollectInChildren(const GameObject* go, bool includeInactive, std::vector<T*>& out, bool firstOnly) {
  if (!includeInactive && !go->activeInHierarchy()) return;
  for (Component* c : go->components())
    if (!c->removed())
      if (T* t = dynamic_cast<T*>(c)) {
        out.push_back(t);
        if (firstOnly) return;
      }
  for (Transform* child : go->transform()->children()) {
    CollectInChildren(child->gameObject(), includeInactive, out, firstOnly);
    if (firstOnly && !out.empty()) return;
  }
}
}  // namespace detail

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectInChildren(this, includeInactive, out, true);
  return out.empty() ? nullptr : out.front();
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  detail::CollectInChildren(this, includeInactive, out, false);
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = mTransform; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->activeInHierarchy()) continue;
    if (T* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return mGameObject->GetComponent<T>(); }
template <class T> std::vector<T*> Component::GetComponents() const { return mGameObject->GetComponents<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return mGameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T> std::vector<T*> Component::GetComponentsInChildren(bool includeInactive) const {
  return mGameObject->GetComponentsInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent(bool includeInactive) const {
  return mGameObject->GetComponentInParent<T>(includeInactive);
}

namespace detail {
// Copies the object of `original` and returns the copy's counterpart of it.
Component* InstantiateComponent(const Component* original, Transform* parent);
}  // namespace detail

template <class T>
  requires std::is_base_of_v<Component, T>
T* Instantiate(const T* original, Transform* parent) {
  if (!original) return nullptr;
  return static_cast<T*>(detail::InstantiateComponent(original, parent));
}

}  // namespace engine
