/*
 * Runs the life of game objects: their tree, activation, component callbacks, copying and
 * destruction. Changes to activation or parenting go through World::Refresh, which settles flags
 * and lets Reconcile deliver Awake, OnEnable and OnDisable; RunStarts then calls Start and admits
 * components to the update list that RunUpdates walks. Destroying marks things dead at once, but
 * memory is freed in FlushDestroyed, so pointers held by a running callback stay valid until then.
 * The root list and the queues are shared in one unlocked WorldState, so all of this belongs on
 * one thread.
 */
#include "engine/object.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/world.h"

namespace engine {
namespace {

// Incremented before use, so the first id is 1.
int32_t gNextInstanceId = 0;
// A depth rather than a flag, because a callback can trigger further callbacks and the outer one
// is still running when the inner one ends.
int gCallbackDepth = 0;

struct WorldState {
  // Transforms without a parent, in sibling order; SiblingList treats this list like a parent's
  // children.
  std::vector<Transform*> roots;
  // Enabled components whose Start has not run yet; mStartQueued keeps each from being queued
  // twice.
  std::vector<Component*> startQueue;
  std::vector<Component*> updateList;   // in Start order
  // Holds the object Destroy was called on, not its descendants; FlushDestroyed finds those
  // through the tree.
  std::vector<GameObject*> destroyQueue;
  std::vector<Component*> componentDestroyQueue;
};

WorldState& W() {
  static WorldState* w = new WorldState();  // never freed: objects stay reachable until exit
  return *w;
}

// Returns a reference, so the fallback text has to be a static.
const std::string& ObjectName(const Component* c) {
  static const std::string kNone = "<no object>";
  return c && c->gameObject() ? c->gameObject()->name() : kNone;
}

// Runs one callback so that an exception is logged and goes no further: a failing component does
// not keep the others from their turn. The scope's destructor restores the depth on both ways out.
template <class F>
void Guard(const Component* c, const char* what, F&& fn) {
  World::CallbackScope scope;
  try {
    fn();
  } catch (...) {
    World::LogException(what, ObjectName(c));
  }
}

// Lists parents before their children. FlushDestroyed relies on that order when it frees the list
// backwards.
void CollectSubtree(GameObject* go, std::vector<GameObject*>& out) {
  out.push_back(go);
  for (Transform* child : go->transform()->children()) CollectSubtree(child->gameObject(), out);
}

// The list that holds t now, picked by its current parent. Take it again after the parent changes,
// or the wrong list is edited.
std::vector<Transform*>& SiblingList(Transform* t) {
  return t->parent() ? const_cast<std::vector<Transform*>&>(t->parent()->children()) : W().roots;
}

// Must run before mParent is changed, since the list to search depends on it.
void Unlink(Transform* t) {
  auto& list = SiblingList(t);
  auto it = std::find(list.begin(), list.end(), t);
  if (it != list.end()) list.erase(it);
}

// Empty parts are skipped, so "/A//b/" gives "A" and "b", and an empty path gives no parts. The
// parts point into the caller's text and must not outlive it.
std::vector<std::string_view> SplitPath(std::string_view path) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    if (end > start) parts.push_back(path.substr(start, end - start));
    start = end + 1;
  }
  return parts;
}

}  // namespace

// ---- Object ----

Object::Object() : mInstanceId(++gNextInstanceId), mLife(std::make_shared<ObjectLife>()) {}
// A copy gets its own id and its own life record, so destroying the original leaves the copy
// alive.
Object::Object(const Object&) : Object() {}

// ---- World ----

std::vector<Transform*>& World::roots() { return W().roots; }

bool World::inCallback() { return gCallbackDepth > 0; }
World::CallbackScope::CallbackScope() { ++gCallbackDepth; }
World::CallbackScope::~CallbackScope() { --gCallbackDepth; }

// Call this from inside a catch block: the bare throw raises the current exception again to learn
// its type, and with none in flight the program terminates.
void World::LogException(const std::string& what, const std::string& objectName) {
  try {
    throw;
  } catch (const std::exception& e) {
    Log::Error("Exception in " + what + " of " + objectName + ": " + e.what());
  } catch (...) {
    Log::Error("Exception in " + what + " of " + objectName + ": unknown exception");
  }
}

void World::Guarded(const Component* c, const char* what, const std::function<void()>& fn) { Guard(c, what, fn); }

// Brings one component's callbacks into line with its flags. Each "delivered" flag is set before
// its callback runs, so a callback that toggles the component and re-enters here neither repeats
// an event nor loses one. A component on an inactive object gets no Awake until the object first
// becomes active, even if it is itself enabled.
void World::Reconcile(Component* c) {
  GameObject* go = c->mGameObject;
  if (!go || c->destroyed()) return;
  if (go->mActiveInHierarchy && !c->mAwoken) {
    c->mAwoken = true;
    Guard(c, "Awake", [c] { c->Awake(); });
  }
  // Worked out after Awake, which may have disabled or destroyed the component or deactivated its
  // object.
  bool want = go->mActiveInHierarchy && c->mEnabled && !c->destroyed();
  if (want && !c->mEnableDelivered) {
    c->mEnableDelivered = true;
    // Queued once at the first enabling; later enablings find mStarted set and bring OnEnable
    // alone.
    if (!c->mStarted && !c->mStartQueued) {
      c->mStartQueued = true;
      W().startQueue.push_back(c);
    }
    Guard(c, "OnEnable", [c] { c->OnEnable(); });
  } else if (!want && c->mEnableDelivered) {
    c->mEnableDelivered = false;
    Guard(c, "OnDisable", [c] { c->OnDisable(); });
  }
  // Routines end when the object goes inactive; disabling just the component leaves them running.
  if (!go->mActiveInHierarchy && !c->mRoutines.empty()) RoutineScheduler::StopAll(c);
}

// Call after a change to mActiveSelf or to the parent. An object is active in the hierarchy when
// it and its ancestors are all switched on, so one change can ripple through the subtree; objects
// whose result stays the same get no callbacks.
void World::Refresh(GameObject* go) {
  // First settle every flag below, then deliver callbacks: a callback that changes activation again
  // finds consistent flags and its own Refresh delivers what it changed.
  std::vector<GameObject*> changed;
  struct Walker {
    std::vector<GameObject*>& changed;
    void operator()(GameObject* g, bool parentActive) {
      bool now = parentActive && g->mActiveSelf;
      if (now != g->mActiveInHierarchy) {
        g->mActiveInHierarchy = now;
        changed.push_back(g);
      }
      for (Transform* child : g->mTransform->mChildren) (*this)(child->gameObject(), now);
    }
  };
  Transform* parent = go->mTransform->mParent;
  // A root has nothing above it to switch it off.
  bool parentActive = parent ? parent->gameObject()->mActiveInHierarchy : true;
  Walker{changed}(go, parentActive);
  for (GameObject* g : changed) {
    // A copy, because a callback may add components to this object and so reallocate the list.
    std::vector<Component*> comps = g->mComponents;
    for (Component* c : comps) Reconcile(c);
  }
}

void World::RunStarts() {
  auto& w = W();
  if (w.startQueue.empty()) return;
  std::vector<Component*> pending;
  // Takes the queue away before walking it, so a component enabled by some Start waits for the
  // next call instead of growing the list being walked.
  pending.swap(w.startQueue);
  for (Component* c : pending) {
    c->mStartQueued = false;
    // A component disabled before its turn is dropped here; with mStartQueued cleared, enabling it
    // again queues it anew.
    if (c->destroyed() || !c->mEnableDelivered || c->mStarted) continue;
    c->mStarted = true;
    // Joins the update list before Start runs, so an exception in Start does not keep it from
    // being updated.
    if (!c->mInUpdateList) {
      c->mInUpdateList = true;
      w.updateList.push_back(c);
    }
    Guard(c, "Start", [c] { c->Start(); });
  }
}

void World::RunUpdates(UpdateKind kind) {
  auto& list = W().updateList;
  // Components started during the walk are appended and wait for the next walk; nothing is
  // removed from the list before the end of the frame.
  const size_t n = list.size();
  // Walks by index, because a component started by a callback may be appended and reallocate the
  // list, which would break iterators.
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Checked at each turn, so a component disabled or destroyed earlier in the same walk is
    // passed over.
    if (!c->mEnableDelivered || c->destroyed()) continue;
    switch (kind) {
      case UpdateKind::Fixed: Guard(c, "FixedUpdate", [c] { c->FixedUpdate(); }); break;
      case UpdateKind::Normal: Guard(c, "Update", [c] { c->Update(); }); break;
      case UpdateKind::Late: Guard(c, "LateUpdate", [c] { c->LateUpdate(); }); break;
    }
  }
}

// Marks the object and its whole subtree dead and stops their routines and delayed calls;
// callbacks and freeing wait for FlushDestroyed. The tree stays linked meanwhile, and a second
// call on the same object does nothing.
void World::FlagDestroy(GameObject* go) {
  if (!go || go->destroyed()) return;
  std::vector<GameObject*> all;
  CollectSubtree(go, all);
  for (GameObject* g : all) {
    // Part of the subtree may have been destroyed on its own earlier; it is already in the queue.
    if (g->destroyed()) continue;
    g->mLife->alive = false;
    for (Component* c : g->mComponents) {
      c->mLife->alive = false;
      RoutineScheduler::StopAll(c);
      RoutineScheduler::CancelInvokes(c);
    }
  }
  W().destroyQueue.push_back(go);
}

void World::FlagDestroy(Component* c) {
  if (!c || c->destroyed()) return;
  // The rest of the engine reaches parent and children through the Transform, so an object must
  // keep it until it is freed itself.
  if (c == c->gameObject()->transform()) {
    Log::Error("Destroy: the Transform of " + c->gameObject()->name() + " cannot be removed; destroy the object");
    return;
  }
  c->mLife->alive = false;
  RoutineScheduler::StopAll(c);
  RoutineScheduler::CancelInvokes(c);
  c->mDestroyQueued = true;
  W().componentDestroyQueue.push_back(c);
}

// Ends the life of what was marked dead, in fixed stages: find the topmost objects, run OnDisable
// and OnDestroy, unlink, clear the queues of pointers about to dangle, then free. It must not run
// while a list such as updateList is being walked, as it erases from it.
void World::FlushDestroyed() {
  auto& w = W();
  // Repeats because OnDisable and OnDestroy may destroy further objects, which land in the queues
  // emptied here.
  while (!w.destroyQueue.empty() || !w.componentDestroyQueue.empty()) {
    std::vector<GameObject*> queued;
    queued.swap(w.destroyQueue);
    std::vector<Component*> queuedComps;
    queuedComps.swap(w.componentDestroyQueue);

    // Roots of the doomed subtrees: a queued object under another queued one goes with it.
    std::unordered_set<GameObject*> queuedSet(queued.begin(), queued.end());
    std::vector<GameObject*> tops;
    for (GameObject* g : queued) {
      bool under = false;
      // If A and its child B are both queued, B finds A on the way up and is left out; otherwise
      // it would be freed twice.
      for (Transform* p = g->mTransform->mParent; p && !under; p = p->mParent)
        under = queuedSet.count(p->gameObject()) > 0;
      if (!under && std::find(tops.begin(), tops.end(), g) == tops.end()) tops.push_back(g);
    }

    // Callbacks first (everything is still allocated), then the frees.
    std::unordered_set<GameObject*> doneCallbacks;
    // Collects again until a pass finds nothing new, since a callback may create children under a
    // doomed object. doneCallbacks makes sure that each object is handled once.
    for (bool more = true; more;) {
      more = false;
      std::vector<GameObject*> all;
      for (GameObject* t : tops) CollectSubtree(t, all);
      for (GameObject* g : all) {
        if (!doneCallbacks.insert(g).second) continue;
        more = true;
        g->mLife->alive = false;
        for (Component* c : g->mComponents) {
          c->mLife->alive = false;
          RoutineScheduler::StopAll(c);
          RoutineScheduler::CancelInvokes(c);
        }
        std::vector<Component*> comps = g->mComponents;
        // OnDisable runs for all components of the object before the first OnDestroy, so the order
        // is the same whatever their position in the list.
        for (Component* c : comps)
          if (c->mEnableDelivered) {
            c->mEnableDelivered = false;
            Guard(c, "OnDisable", [c] { c->OnDisable(); });
          }
        // A component that never woke, as on an object that was never active, gets no OnDestroy.
        for (Component* c : comps)
          if (c->mAwoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      }
    }

    std::unordered_set<Component*> freed;
    // Components destroyed on their own, while their object lives on: same callbacks, then removal
    // from the object's list so that its destructor does not delete them again.
    for (Component* c : queuedComps) {
      GameObject* g = c->mGameObject;
      if (doneCallbacks.count(g)) continue;  // goes with its object
      if (c->mEnableDelivered) {
        c->mEnableDelivered = false;
        Guard(c, "OnDisable", [c] { c->OnDisable(); });
      }
      if (c->mAwoken) Guard(c, "OnDestroy", [c] { c->OnDestroy(); });
      RoutineScheduler::StopAll(c);
      RoutineScheduler::CancelInvokes(c);
      auto it = std::find(g->mComponents.begin(), g->mComponents.end(), c);
      if (it != g->mComponents.end()) g->mComponents.erase(it);
      freed.insert(c);
    }

    // Collected afresh, as the component callbacks just above may have added children too.
    std::vector<GameObject*> all;
    for (GameObject* t : tops) {
      Unlink(t->mTransform);
      CollectSubtree(t, all);
    }
    for (GameObject* g : all)
      for (Component* c : g->mComponents) {
        // Routines or delayed calls added by OnDisable/OnDestroy die with the component.
        RoutineScheduler::StopAll(c);
        RoutineScheduler::CancelInvokes(c);
        freed.insert(c);
      }
    if (!freed.empty()) {
      // The lists hold raw pointers, so entries must go before the deletes below.
      std::erase_if(w.updateList, [&](Component* c) { return freed.count(c) > 0; });
      std::erase_if(w.startQueue, [&](Component* c) { return freed.count(c) > 0; });
    }
    // Anything queued again by the callbacks above but freed with this batch leaves the queues.
    std::unordered_set<GameObject*> freedObjects(all.begin(), all.end());
    std::erase_if(w.destroyQueue, [&](GameObject* g) { return freedObjects.count(g) > 0; });
    // Reads c->mGameObject, so this too has to happen while everything is still allocated.
    std::erase_if(w.componentDestroyQueue, [&](Component* c) {
      return freed.count(c) > 0 || freedObjects.count(c->mGameObject) > 0;
    });
    for (Component* c : queuedComps)
      if (!doneCallbacks.count(c->mGameObject)) delete c;
    // Children first, so no object outlives the one that holds it.
    for (auto it = all.rbegin(); it != all.rend(); ++it) delete *it;
  }
}

// Flags the roots and frees them at once, along with whatever else was already queued. Unless
// includeKept is set, a root marked by DontDestroyOnLoad survives with its whole subtree.
void World::DestroyAll(bool includeKept) {
  std::vector<Transform*> roots = W().roots;
  for (Transform* t : roots)
    if (includeKept || !t->gameObject()->mDontDestroyOnLoad) FlagDestroy(t->gameObject());
  FlushDestroyed();
}

// ---- Component ----

Component::Component() = default;
// Carries over the enabled flag and the message handlers. Owner, Awake and Start states are left
// at their defaults, so a copy goes through its own life from the beginning.
Component::Component(const Component& o) : Object(o), mEnabled(o.mEnabled), mMessages(o.mMessages) {}
Component::~Component() = default;

Transform* Component::transform() const { return mGameObject ? mGameObject->transform() : nullptr; }
const std::string& Component::name() const { return ObjectName(this); }

// Before the component is attached this just records the flag; Reconcile returns early and
// AttachComponent applies it later.
void Component::SetEnabled(bool value) {
  if (mEnabled == value) return;
  mEnabled = value;
  World::Reconcile(this);
}

bool Component::isActiveAndEnabled() const {
  return mEnabled && mGameObject && mGameObject->activeInHierarchy() && !destroyed();
}

RoutineHandle Component::StartRoutine(Routine routine) {
  // Only the object's activity counts; a disabled component may still start a routine.
  if (destroyed() || !mGameObject || !mGameObject->activeInHierarchy()) {
    Log::Error("StartRoutine: " + name() + " is not active in the hierarchy; the routine does not start");
    return {};
  }
  return RoutineScheduler::Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) { RoutineScheduler::Stop(this, handle); }
void Component::StopAllRoutines() { RoutineScheduler::StopAll(this); }

// A single call is a repeating one with rate 0.
InvokeId Component::Invoke(std::function<void()> fn, float seconds) {
  return InvokeRepeating(std::move(fn), seconds, 0.0f);
}

InvokeId Component::InvokeRepeating(std::function<void()> fn, float seconds, float repeatRate) {
  // Returns 0 in place of an id when nothing was scheduled.
  if (destroyed()) return 0;
  return RoutineScheduler::AddInvoke(this, std::move(fn), seconds, repeatRate);
}

void Component::CancelInvoke() { RoutineScheduler::CancelInvokes(this); }
void Component::CancelInvoke(InvokeId id) { RoutineScheduler::CancelInvoke(this, id); }
bool Component::IsInvoking() const { return RoutineScheduler::IsInvoking(this); }

bool Component::SendMessage(std::string_view message, SendMessageOptions options) {
  return mGameObject->SendMessage(message, options);
}

// The first handler with the name wins. The pointer leads into mMessages and may dangle once that
// list changes, so SendMessage copies the handler before calling it.
const Component::MessageHandler* Component::FindMessageHandler(std::string_view message) const {
  for (const auto& [name, handler] : mMessages)
    if (name == message) return &handler;
  return nullptr;
}

// ---- Transform ----

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  // Setting the same parent again keeps the place among the siblings.
  if (parent == mParent) return;
  // IsChildOf also counts the transform itself. A cycle would make every walk up or down the tree
  // endless.
  if (parent && parent->IsChildOf(this)) {
    Log::Error("SetParent: " + name() + " cannot go under itself or its own child " + parent->name());
    return;
  }
  if (destroyed() || (parent && parent->destroyed())) {
    Log::Warning("SetParent: " + name() + " or its new parent is destroyed; nothing changes");
    return;
  }
  // World values depend on the old parent, so they are read before it is replaced.
  Vector3 pos = position();
  Vector3 euler = eulerAngles();
  Vector3 scale = lossyScale();
  Unlink(this);
  mParent = parent;
  SiblingList(this).push_back(this);
  if (worldPositionStays) {
    // SetPosition and SetEulerAngles convert through mParent, which must already be the new one.
    SetPosition(pos);
    SetEulerAngles(euler);
    Vector3 ps = parent ? parent->lossyScale() : Vector3::one();
    // A world scale of 3 under a parent scaled by 2 gives a local 1.5; under a parent scale of 0
    // no local value could restore it, so the old one is kept.
    auto div = [](float v, float p, float keep) { return p != 0.0f ? v / p : keep; };
    mLocalScale = {div(scale.x, ps.x, mLocalScale.x), div(scale.y, ps.y, mLocalScale.y),
                   div(scale.z, ps.z, mLocalScale.z)};
  }
  // The new parent may be active where the old one was not, or the other way round.
  World::Refresh(gameObject());
}

Transform* Transform::root() {
  Transform* t = this;
  while (t->mParent) t = t->mParent;
  return t;
}

Transform* Transform::GetChild(int index) const {
  if (index < 0 || index >= childCount()) {
    Log::Error("GetChild: index " + std::to_string(index) + " out of range under " + name());
    return nullptr;
  }
  return mChildren[static_cast<size_t>(index)];
}

// Follows the path one level of direct children at a time, inactive ones included. It takes the
// first child with a matching name and does not turn back: with two children "A" of which just the
// second holds "b", "A/b" gives null. An empty path also gives null.
Transform* Transform::Find(std::string_view path) const {
  const Transform* t = this;
  for (std::string_view part : SplitPath(path)) {
    const Transform* next = nullptr;
    for (Transform* c : t->mChildren)
      if (c->gameObject()->name() == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    t = next;
  }
  return t == this ? nullptr : const_cast<Transform*>(t);
}

bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->mParent)
    if (t == ancestor) return true;
  return false;
}

int Transform::GetSiblingIndex() const {
  auto& list = SiblingList(const_cast<Transform*>(this));
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? 0 : static_cast<int>(it - list.begin());
}

// The index counts the siblings without this one, since it is taken out first. In a, b, c, moving
// a to 1 gives b, a, c. Values outside the range go to the nearest end.
void Transform::SetSiblingIndex(int index) {
  auto& list = SiblingList(this);
  auto it = std::find(list.begin(), list.end(), this);
  if (it == list.end()) return;
  list.erase(it);
  index = std::clamp(index, 0, static_cast<int>(list.size()));
  list.insert(list.begin() + index, this);
}

// Passes one more than the last index; the clamp in SetSiblingIndex brings it back.
void Transform::SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingList(this).size())); }

// The map is flat: rotation about z and the x and y scale enter it, other angles and depth do not.
Affine2 Transform::localMatrix() const {
  return Affine2::TRS({mLocalPosition.x, mLocalPosition.y}, mLocalEuler.z, {mLocalScale.x, mLocalScale.y});
}

// Computed up the parent chain on each call and not cached, so it reflects a moved parent at once
// but costs more the deeper the object sits.
Affine2 Transform::localToWorld() const {
  return mParent ? mParent->localToWorld() * localMatrix() : localMatrix();
}

namespace {
// World z: the local z values add up through the parents (scale does not stretch depth).
float WorldZ(const Transform* t) {
  float z = 0;
  for (; t; t = t->parent()) z += t->localPosition().z;
  return z;
}
}  // namespace

Vector3 Transform::position() const {
  if (!mParent) return mLocalPosition;
  Vector2 p = mParent->localToWorld().Apply({mLocalPosition.x, mLocalPosition.y});
  return {p.x, p.y, WorldZ(this)};
}

void Transform::SetPosition(Vector3 p) {
  if (!mParent) {
    mLocalPosition = p;
    return;
  }
  // Takes the world point back through the parent; z is not part of the map, so the parent's
  // summed depth is subtracted apart.
  Vector2 l = mParent->worldToLocal().Apply({p.x, p.y});
  mLocalPosition = {l.x, l.y, p.z - WorldZ(mParent)};
}

// Angles simply add up through the parents, and SetEulerAngles subtracts the same sum. Results are
// not wrapped: 270 under 180 gives 450.
Vector3 Transform::eulerAngles() const {
  return mParent ? mParent->eulerAngles() + mLocalEuler : mLocalEuler;
}

void Transform::SetEulerAngles(Vector3 e) { mLocalEuler = mParent ? e - mParent->eulerAngles() : e; }

Vector3 Transform::lossyScale() const {
  return mParent ? Vector3::Scale(mParent->lossyScale(), mLocalScale) : mLocalScale;
}

namespace {
// Counter-clockwise for positive degrees: (0, 1) turned by 90 becomes (-1, 0). z passes through.
Vector3 RotateZ(Vector3 v, float degrees) {
  float rad = degrees * Mathf::Deg2Rad;
  float c = std::cos(rad), s = std::sin(rad);
  return {c * v.x - s * v.y, s * v.x + c * v.y, v.z};
}
}  // namespace

Vector3 Transform::up() const { return RotateZ(Vector3::up(), eulerAngles().z); }
Vector3 Transform::right() const { return RotateZ(Vector3::right(), eulerAngles().z); }

Vector3 Transform::TransformPoint(Vector3 local) const {
  Vector2 p = localToWorld().Apply({local.x, local.y});
  return {p.x, p.y, WorldZ(this) + local.z};
}

Vector3 Transform::InverseTransformPoint(Vector3 world) const {
  Vector2 p = worldToLocal().Apply({world.x, world.y});
  return {p.x, p.y, world.z - WorldZ(this)};
}

// Applies rotation alone, so the length is kept; TransformVector also applies scale, and
// TransformPoint adds the position.
Vector3 Transform::TransformDirection(Vector3 local) const { return RotateZ(local, eulerAngles().z); }
Vector3 Transform::InverseTransformDirection(Vector3 world) const { return RotateZ(world, -eulerAngles().z); }

Vector3 Transform::TransformVector(Vector3 local) const {
  Vector2 v = localToWorld().ApplyVector({local.x, local.y});
  return {v.x, v.y, local.z};
}

Vector3 Transform::InverseTransformVector(Vector3 world) const {
  Vector2 v = worldToLocal().ApplyVector({world.x, world.y});
  return {v.x, v.y, world.z};
}

// ---- GameObject ----

GameObject::GameObject(std::string name) : mName(std::move(name)) {
  mTransform = new Transform();
  mTransform->mGameObject = this;
  // The Transform is the first component and has no way out of the list short of the object's own
  // end.
  mComponents.push_back(mTransform);
}

// The object owns its components and deletes them here. Child objects and the parent's list are
// left alone; FlushDestroyed takes care of both.
GameObject::~GameObject() {
  for (Component* c : mComponents) delete c;
}

GameObject* GameObject::Create(std::string name, Transform* parent, bool active) {
  auto* go = new GameObject(std::move(name));
  // Set before Refresh, so an object created inactive sends out no Awake or OnEnable.
  go->mActiveSelf = active;
  go->mTransform->mParent = parent;
  SiblingList(go->mTransform).push_back(go->mTransform);
  // A child made under a dying parent dies with it, without a callback.
  if (parent && parent->destroyed()) World::FlagDestroy(go);
  World::Refresh(go);
  return go;
}

void GameObject::Destroy(GameObject* obj) { World::FlagDestroy(obj); }

// A single name is searched depth-first through the whole tree; a path with several parts must
// begin at a root. Both give back active, living objects only.
GameObject* GameObject::Find(std::string_view nameOrPath) {
  auto parts = SplitPath(nameOrPath);
  if (parts.empty()) return nullptr;
  if (parts.size() > 1) {
    for (Transform* r : W().roots) {
      GameObject* g = r->gameObject();
      if (g->name() != parts[0] || g->destroyed()) continue;
      Transform* t = r;
      // Transform::Find gives null when a part is missing, which ends the loop; the next root of
      // the same name is then tried.
      for (size_t i = 1; i < parts.size() && t; ++i) t = t->Find(parts[i]);
      if (t && t->gameObject()->activeInHierarchy() && !t->destroyed()) return t->gameObject();
    }
    return nullptr;
  }
  struct Search {
    std::string_view name;
    GameObject* operator()(Transform* t) {
      GameObject* g = t->gameObject();
      // Everything under an inactive object is inactive as well, so the branch is skipped whole.
      if (!g->activeInHierarchy() || g->destroyed()) return nullptr;
      if (g->name() == name) return g;
      for (Transform* c : t->children())
        if (GameObject* hit = (*this)(c)) return hit;
      return nullptr;
    }
  };
  for (Transform* r : W().roots)
    if (GameObject* hit = Search{parts[0]}(r)) return hit;
  return nullptr;
}

std::vector<GameObject*> GameObject::RootObjects() {
  std::vector<GameObject*> out;
  out.reserve(W().roots.size());
  for (Transform* t : W().roots) out.push_back(t->gameObject());
  return out;
}

void GameObject::SetActive(bool value) {
  if (mActiveSelf == value) return;
  mActiveSelf = value;
  World::Refresh(this);
}

// The object takes ownership of c. If it is active, Awake and OnEnable have run by the time this
// returns, while Start waits for RunStarts.
void GameObject::AttachComponent(Component* c) {
  c->mGameObject = this;
  mComponents.push_back(c);
  if (destroyed()) {
    // An addition to a dying object is dead from the start and is freed with it, without
    // callbacks.
    c->mLife->alive = false;
    return;
  }
  World::Reconcile(c);
}

bool GameObject::SendMessage(std::string_view message, SendMessageOptions options) {
  return SendMessage(message, std::any(), options);
}

// Calls each living component that has a handler, in component order. An inactive or destroyed
// object receives nothing, which counts as having no receiver. A handler that throws still counts
// as received.
bool GameObject::SendMessage(std::string_view message, const std::any& arg, SendMessageOptions options) {
  bool received = false;
  if (mActiveInHierarchy && !destroyed()) {
    // Handlers may add components, so a copy is walked; those added during the call do not get
    // this message.
    std::vector<Component*> comps = mComponents;
    for (Component* c : comps) {
      if (c->destroyed()) continue;
      if (const Component::MessageHandler* h = c->FindMessageHandler(message)) {
        received = true;
        Component::MessageHandler handler = *h;  // the handler list may change inside the call
        std::string what = "message " + std::string(message);
        Guard(c, what.c_str(), [&] { handler(c, arg); });
      }
    }
  }
  if (!received && options == SendMessageOptions::RequireReceiver)
    Log::Error("SendMessage " + std::string(message) + " to " + mName + ": no component receives it");
  return received;
}

// ---- copies ----

GameObject* World::CopyTree(const GameObject* src, Transform* parent, ReferenceRemapper& map,
                            std::vector<Component*>& copies) {
  auto* go = new GameObject(src->name());
  go->mActiveSelf = src->mActiveSelf;
  go->mTransform->mParent = parent;
  // A copy without a parent is not put among the roots here; Instantiate links it once it is
  // complete.
  if (parent) parent->mChildren.push_back(go->mTransform);
  Transform* st = src->mTransform;
  Transform* dt = go->mTransform;
  dt->mLocalPosition = st->mLocalPosition;
  dt->mLocalEuler = st->mLocalEuler;
  dt->mLocalScale = st->mLocalScale;
  dt->mEnabled = st->mEnabled;
  // Each original is paired with its copy, so RemapReferences can redirect pointers that lead into
  // the copied tree.
  map.Add(src, go);
  map.Add(st, dt);
  for (Component* c : src->mComponents) {
    // The Transform was made by the constructor and filled in above; cloning it would give the
    // object a second one.
    if (c == st || c->destroyed()) continue;
    Component* copy = c->Clone();
    if (!copy) {
      Log::Error("Instantiate: a component of " + src->name() + " cannot be copied (derive it through ComponentOf)");
      continue;
    }
    copy->mGameObject = go;
    go->mComponents.push_back(copy);
    map.Add(c, copy);
    copies.push_back(copy);
  }
  for (Transform* child : st->mChildren)
    if (!child->destroyed()) CopyTree(child->gameObject(), dt, map, copies);
  return go;
}

GameObject* World::Instantiate(const GameObject* original, Transform* parent, const Component* want,
                               Component** found) {
  if (!original) {
    Log::Error("Instantiate: the template is empty");
    return nullptr;
  }
  // A copy placed under a dying parent would soon be freed with it.
  if (parent && parent->destroyed()) {
    Log::Warning("Instantiate: parent " + parent->name() + " is destroyed; the copy becomes a root");
    parent = nullptr;
  }
  ReferenceRemapper map;
  std::vector<Component*> copies;
  // Built detached and silent: no callback runs before every reference points into the copy.
  GameObject* copy = CopyTree(original, nullptr, map, copies);
  // Runs after the whole tree is copied, because a component may refer to one that comes later in
  // it.
  for (Component* c : copies) Guard(c, "RemapReferences", [&] { c->RemapReferences(map); });
  if (found) {
    const Component* mapped = want ? map.Map(want) : nullptr;
    *found = mapped == want ? nullptr : const_cast<Component*>(mapped);
  }
  // Linking comes last, and Refresh then wakes the copy with its references already in place,
  // parents before children.
  copy->mTransform->mParent = parent;
  SiblingList(copy->mTransform).push_back(copy->mTransform);
  Refresh(copy);
  return copy;
}

// ---- free functions ----

GameObject* Instantiate(const GameObject* original, Transform* parent) {
  return World::Instantiate(original, parent, nullptr, nullptr);
}

void Destroy(GameObject* obj) { World::FlagDestroy(obj); }
void Destroy(Component* component) { World::FlagDestroy(component); }

void DontDestroyOnLoad(GameObject* obj) {
  if (!obj) return;
  // The mark goes on the root because DestroyAll looks at roots alone; the kept root brings its
  // subtree along.
  GameObject* root = obj->transform()->root()->gameObject();
  if (root != obj) Log::Warning("DontDestroyOnLoad: " + obj->name() + " is not a root; its root " + root->name() + " is kept");
  root->mDontDestroyOnLoad = true;
}

namespace detail {
// Copies the whole object that holds the component and returns the matching component of the copy,
// or null if that one could not be copied.
Component* InstantiateComponent(const Component* original, Transform* parent) {
  Component* found = nullptr;
  World::Instantiate(original->gameObject(), parent, original, &found);
  return found;
}
}  // namespace detail

}  // namespace engine
