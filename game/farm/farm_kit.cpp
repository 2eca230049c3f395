#include "game/farm/farm_kit.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "game/services/easy_pool_mgr.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;

namespace {

struct Pool {
  Ref<GameObject> cloneObject;
  Ref<Transform> root;
  std::vector<Ref<GameObject>> stack;
};

struct KitState {
  std::unordered_map<std::string, Pool> pools;
  Ref<Transform> windowRoot;
  std::vector<Ref<GameObject>> windowTemplates;
  Ref<Transform> tipRoot;
  FarmKit::Counters counters;
};

KitState& State() {
  static KitState state;
  return state;
}

}  // namespace

void FarmKit::RegisterPools(Transform* root) {
  if (!root) return;
  for (Transform* child : std::vector<Transform*>(root->children())) {
    if (child->childCount() == 0) continue;
    GameObject* clone = child->GetChild(0)->gameObject();
    clone->SetActive(false);
    Pool& pool = State().pools[child->name()];
    pool.cloneObject = clone;
    pool.root = child;
    pool.stack.clear();
  }
}

GameObject* FarmKit::PoolGet(std::string_view type) {
  if (EasyPoolMgr* mgr = EasyPoolMgr::I.get()) return mgr->GetTarget(type);
  auto it = State().pools.find(std::string(type));
  if (it == State().pools.end() || !it->second.cloneObject || !it->second.root) {
    engine::Log::Error("FarmKit: no pool " + std::string(type));
    return nullptr;
  }
  Pool& pool = it->second;
  GameObject* obj = nullptr;
  while (!pool.stack.empty() && !obj) {
    obj = pool.stack.back().get();
    pool.stack.pop_back();
  }
  if (!obj) obj = engine::Instantiate(pool.cloneObject.get(), pool.root.get());
  obj->SetName(std::string(type));
  obj->SetActive(true);
  return obj;
}

void FarmKit::PoolPut(std::string_view type, GameObject* target) {
  if (!target) return;
  if (EasyPoolMgr* mgr = EasyPoolMgr::I.get()) {
    mgr->PutTarget(type, target);
    return;
  }
  auto it = State().pools.find(std::string(type));
  if (it == State().pools.end() || !it->second.root) {
    GameObject::Destroy(target);
    return;
  }
  Pool& pool = it->second;
  for (const auto& r : pool.stack)
    if (r.get() == target) return;  // never twice in the stack
  target->transform()->SetParent(pool.root.get(), false);
  target->SetActive(false);
  pool.stack.emplace_back(target);
}

void FarmKit::PlaySound(const std::string& fileName) { State().counters.sounds.push_back(fileName); }

void FarmKit::PlayBGM(const std::string& fileName) { State().counters.sounds.push_back("bgm:" + fileName); }

void FarmKit::ShowMsg(const std::string& msg) {
  State().counters.msgs++;
  State().counters.lastMsg = msg;
  engine::Log::Info("tip: " + msg);
}

void FarmKit::CoinTip(int32_t coinValue, Transform* trsParent, engine::Vector3 posBegin, float scaleBase,
                      float delayTime) {
  (void)trsParent;
  (void)posBegin;
  (void)scaleBase;
  (void)delayTime;
  State().counters.coinTips++;
  engine::Log::Info("coin tip " + std::to_string(coinValue));
}

void FarmKit::FlyTag(int flyNum, engine::Vector3 posBegin, engine::Vector3 posEnd, Transform* trsParent,
                     engine::Vector3 posRandom, engine::Component* actor) {
  (void)posBegin;
  (void)posEnd;
  (void)trsParent;
  (void)posRandom;
  (void)actor;
  if (flyNum > 0) State().counters.coinTags += flyNum;
  PlaySound("coinFly");
}

Transform* FarmKit::tipRoot() { return State().tipRoot.get(); }
void FarmKit::tipRoot(Transform* root) { State().tipRoot = root; }

FarmKit::Counters& FarmKit::counters() { return State().counters; }

void FarmKit::LockUserTouch(float seconds) { (void)seconds; }

void FarmKit::RegisterWindows(Transform* windowRoot, std::vector<GameObject*> templates) {
  State().windowRoot = windowRoot;
  State().windowTemplates.clear();
  for (GameObject* t : templates) State().windowTemplates.emplace_back(t);
}

GameObject* FarmKit::FindWindow(const std::function<bool(GameObject*)>& has) {
  Transform* root = State().windowRoot.get();
  if (!root) return nullptr;
  for (Transform* child : root->children())
    if (has(child->gameObject())) return child->gameObject();
  for (const auto& t : State().windowTemplates) {
    if (!t || !has(t.get())) continue;
    GameObject* copy = engine::Instantiate(t.get(), root);
    copy->SetActive(false);
    copy->transform()->SetLocalScale({1, 1, 1});
    copy->transform()->SetLocalEulerAngles({0, 0, 0});
    copy->transform()->SetLocalPosition({0, 0, 0});
    if (auto* rt = copy->GetComponent<engine::RectTransform>()) {
      rt->SetOffsetMin({0, 0});
      rt->SetOffsetMax({0, 0});
    }
    return copy;
  }
  return nullptr;
}

std::vector<std::string> FarmKit::OpenWindowNames() {
  std::vector<std::string> names;
  if (Transform* root = State().windowRoot.get())
    for (Transform* child : root->children())
      if (child->gameObject()->activeSelf() && child->name().rfind("UI", 0) == 0) names.push_back(child->name());
  return names;
}

std::string FarmKit::FrameName(const std::string& nameTemplate, int index) {
  index = std::clamp(index, 0, 99999);
  std::string name;
  for (char c : nameTemplate) {
    if (c == '*')
      name += std::to_string(index);
    else
      name += c;
  }
  return name;
}

void FarmKit::SetFrame(engine::SpriteRenderer* sr, const std::string& nameTemplate, int index) {
  if (sr) sr->sprite = engine::SpriteAtlases::FindSprite(FrameName(nameTemplate, index));
}

void FarmKit::SetFrame(engine::Image* img, const std::string& nameTemplate, int index, bool nativeSize) {
  if (!img) return;
  img->sprite = engine::SpriteAtlases::FindSprite(FrameName(nameTemplate, index));
  if (img->sprite && nativeSize) img->SetNativeSize();
}

void FarmKit::Reset() {
  KitState& s = State();
  s.pools.clear();
  s.windowRoot.reset();
  s.windowTemplates.clear();
  s.tipRoot.reset();
  s.counters = Counters();
}
