/*
 * Lends copies of a template and takes them back, the last one put being the first handed out. The
 * constructor fills the stack through Put, so recyclers on fresh copies hear a put before their
 * first get. Objects in use are not listed anywhere; PutAll finds them as the active children of
 * the parent.
 */
#include "game/services/scene_object_pool.h"

#include <algorithm>

#include "engine/log.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {
template <class Fn>
void ForEachRecycler(GameObject* obj, Fn fn) {
  for (engine::Component* c : obj->components())
    if (auto* r = dynamic_cast<IPoolRecycle*>(c)) fn(r);
}
}  // namespace

SceneObjectPool::SceneObjectPool(GameObject* templateObject, Transform* parentTransform, int cache, int maxCount)
    : cloneObject(templateObject), cacheCount(cache), maxPoolCount(maxCount), parent(parentTransform) {
  stack.clear();
  if (!cloneObject && parentTransform && parentTransform->childCount() > 0) {
    // The adopted child stays under the parent without being on the stack, so it counts in
    // cacheCount: an only child plus 3 copies gives 4.
    cloneObject = parentTransform->GetChild(0)->gameObject();
    cloneObject->SetActive(false);
  }
  if (!cloneObject) return;
  for (int i = 0; i < cache; ++i) Put(engine::Instantiate(cloneObject, parentTransform));
}

GameObject* SceneObjectPool::Get() {
  if (!cloneObject || cloneObject->destroyed()) {
    engine::Log::Warning("CloneObject Is Null!");
    return nullptr;
  }
  GameObject* obj = nullptr;
  // An object destroyed while free reads as null here and is dropped in favour of the next one.
  while (!obj && !stack.empty()) {
    obj = stack.back().get();
    stack.pop_back();
  }
  if (!obj) obj = engine::Instantiate(cloneObject, parent.get());
  obj->SetActive(true);
  if (obj->transform()->parent() != parent.get()) obj->transform()->SetParent(parent.get(), true);
  Transform* t = cloneObject->transform();
  // Wipes what the last user did to the transform. The hooks run after this, so a recycler's own
  // placement stands.
  obj->transform()->SetLocalScale(t->localScale());
  obj->transform()->SetEulerAngles(t->eulerAngles());
  obj->transform()->SetPosition(t->position());
  ForEachRecycler(obj, [](IPoolRecycle* r) { r->OnRecycleGet(); });
  return obj;
}

void SceneObjectPool::Put(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  ForEachRecycler(obj, [](IPoolRecycle* r) { r->OnRecyclePut(); });
  obj->SetActive(false);
  if (obj->transform()->parent() != parent.get()) obj->transform()->SetParent(parent.get(), true);
  // Putting an object twice runs its hooks again but pushes it once; a second entry would let two
  // callers hold the same object.
  if (std::none_of(stack.begin(), stack.end(), [obj](const Ref<GameObject>& s) { return s.get() == obj; }))
    stack.emplace_back(obj);
  if (Transform* p = parent.get()) cacheCount = p->childCount();
}

void SceneObjectPool::PutAll() {
  Transform* p = parent.get();
  if (!p) return;
  // A copy of the list is walked because the hooks run by Put may change the children.
  const std::vector<Transform*> children = p->children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf()) Put(child->gameObject());
}

void SceneObjectPool::Clear(bool destroyAll) {
  // Without destroyAll the free objects stay in the scene, inactive and no longer handed out.
  // Objects in use are untouched either way.
  if (destroyAll)
    for (auto& obj : stack)
      if (GameObject* o = obj.get()) GameObject::Destroy(o);
  stack.clear();
}
