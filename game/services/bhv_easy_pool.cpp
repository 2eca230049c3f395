/*
 * Hands out copies of a template and keeps returned ones on a stack of free objects. Get takes the
 * object put back last or clones the template; Put deactivates an object, moves it under the pool
 * and pushes it. Awake and Init fill the stock through the same Put, so OnRecyclePut also runs on
 * fresh copies that were never handed out.
 */
#include "game/services/bhv_easy_pool.h"

#include <algorithm>

#include "engine/log.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace KivUtils {
std::string WithoutCloneSuffix(std::string name) {
  static constexpr std::string_view kClone = "(Clone)";
  // Searching again after each erase handles copies of copies: "Coin(Clone)(Clone)" becomes
  // "Coin".
  for (size_t at = name.find(kClone); at != std::string::npos; at = name.find(kClone)) name.erase(at, kClone.size());
  return name;
}
}  // namespace KivUtils

namespace {
// Looks at the components of the object itself, not at those of its children.
template <class Fn>
void ForEachRecycler(GameObject* obj, Fn fn) {
  for (engine::Component* c : obj->components())
    if (auto* r = dynamic_cast<BhvEasyPool::IPoolRecycle*>(c)) fn(r);
}
}  // namespace

void BhvEasyPool::TakeTemplateFromFirstChild() {
  if (cloneObject || transform()->childCount() == 0) return;
  cloneObject = transform()->GetChild(0)->gameObject();
  // Being inactive also keeps the template out of PutAll, which takes active children.
  cloneObject->SetActive(false);
}

void BhvEasyPool::MakeCopies(int count, bool stripCloneSuffix) {
  if (!cloneObject) return;
  for (int i = 0; i < count; ++i) {
    GameObject* copy = engine::Instantiate(cloneObject, transform());
    if (stripCloneSuffix) copy->SetName(KivUtils::WithoutCloneSuffix(copy->name()));
    Put(copy);
  }
}

void BhvEasyPool::Awake() {
  TakeTemplateFromFirstChild();
  // The child count includes the template. With initCacheSize 5, a pool with one child gets five
  // copies and one with six children gets none.
  if (initCacheSize >= transform()->childCount() && initCacheSize >= 1) MakeCopies(initCacheSize, false);
}

// Adds cacheSize copies on top of those already there, with no check of the child count. A null
// clone falls back to the first child.
void BhvEasyPool::Init(GameObject* clone, int cacheSize) {
  cloneObject = clone;
  TakeTemplateFromFirstChild();
  initCacheSize = cacheSize;
  MakeCopies(initCacheSize, true);
}

GameObject* BhvEasyPool::Get() {
  GameObject* obj = nullptr;
  while (!obj && !stack.empty()) {
    obj = stack.back().get();  // an object destroyed while free is simply gone
    stack.pop_back();
  }
  if (!obj) {
    if (!cloneObject) return nullptr;
    obj = engine::Instantiate(cloneObject, transform());
  }
  obj->SetActive(true);
  if (obj->transform()->parent() != transform()) obj->transform()->SetParent(transform(), true);
  Transform* t = cloneObject ? cloneObject->transform() : nullptr;
  // Undoes what the last user did to the transform. This comes before the hooks, so OnRecycleGet
  // sees the object active and in place and may move it.
  if (t) {
    obj->transform()->SetLocalScale(t->localScale());
    obj->transform()->SetEulerAngles(t->eulerAngles());
    obj->transform()->SetPosition(t->position());
  }
  ForEachRecycler(obj, [](IPoolRecycle* r) { r->OnRecycleGet(); });
  return obj;
}

void BhvEasyPool::Put(GameObject* obj) {
  if (!obj || obj->destroyed()) return;
  // The hooks run before Put deactivates or moves the object, so they still see it where its user
  // left it.
  ForEachRecycler(obj, [](IPoolRecycle* r) { r->OnRecyclePut(); });
  obj->SetActive(false);
  if (obj->transform()->parent() != transform()) obj->transform()->SetParent(transform(), true);
  // A second entry would let Get hand one object to two users. Putting an object twice leaves one
  // entry, though its hooks run twice.
  const bool already = std::any_of(stack.begin(), stack.end(), [obj](const Ref<GameObject>& s) { return s.get() == obj; });
  if (!already) stack.emplace_back(obj);
  cacheCount = transform()->childCount();
}

int BhvEasyPool::freeCount() const {
  return static_cast<int>(std::count_if(stack.begin(), stack.end(), [](const Ref<GameObject>& s) { return s.get() != nullptr; }));
}

void BhvEasyPool::Put(GameObject* obj, float time) { StartRoutine(PutLater(Ref<GameObject>(obj), time)); }

engine::Routine BhvEasyPool::PutLater(Ref<GameObject> obj, float time) {
  co_await engine::WaitForSeconds(time);
  if (GameObject* o = obj.get()) Put(o);
}

void BhvEasyPool::PutAll() {
  // Works on a copy of the child list, since a recycle hook may change the hierarchy.
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children)
    if (child->gameObject()->activeSelf()) Put(child->gameObject());
}

// The stack is emptied first so that Get cannot return an object about to be destroyed. The
// template survives, as do objects parented elsewhere.
void BhvEasyPool::ClearAll() {
  stack.clear();
  const std::vector<Transform*> children = transform()->children();
  for (Transform* child : children)
    if (child->gameObject() != cloneObject) GameObject::Destroy(child->gameObject());
}

void BhvEasyPool::FillChild(Transform* layout, int maxCount) {
  if (!layout) {
    engine::Log::Error("BhvEasyPool FillChild: a layout must be given");
    return;
  }
  const std::vector<Transform*> children = layout->children();
  const int count = static_cast<int>(children.size());
  if (count > maxCount) {
    // With five children and maxCount 3, children 3 and 4 go back. A negative maxCount counts as 0
    // and empties the layout.
    for (int i = std::max(maxCount, 0); i < count; ++i) {
      GameObject* extra = children[i]->gameObject();
      extra->SetActive(false);
      extra->transform()->SetParent(nullptr, true);
      Put(extra);
    }
    return;
  }
  for (int i = count; i < maxCount; ++i) {
    GameObject* obj = Get();
    // With no free object and no template the layout stays short of maxCount.
    if (!obj) return;
    obj->SetName(KivUtils::WithoutCloneSuffix(obj->name()));
    obj->transform()->SetParent(layout, false);
  }
}
