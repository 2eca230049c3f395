/*
 * Offers the farm code static shortcuts to the object pool, audio, tips, flying tags and windows.
 * Several of them also note the request in one shared Counters record, which counters() exposes
 * and ResetCounters clears.
 */
#include "game/farm/farm_kit.h"

#include <algorithm>

#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "game/farm/tip_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/easy_pool_mgr.h"
#include "game/ui/amn_common.h"
#include "game/ui/atlas_frame_name.h"

using engine::GameObject;
using engine::Transform;

namespace {
FarmKit::Counters& State() {
  static FarmKit::Counters counters;
  return counters;
}
}  // namespace

// Returns null when there is no pool manager, so the result needs a check before use.
GameObject* FarmKit::PoolGet(std::string_view type) {
  EasyPoolMgr* mgr = EasyPoolMgr::I.get();
  return mgr ? mgr->GetTarget(type) : nullptr;
}

void FarmKit::PoolPut(std::string_view type, GameObject* target) {
  if (!target) return;
  // Without a pool manager nobody would take the object back, so it is destroyed instead.
  if (EasyPoolMgr* mgr = EasyPoolMgr::I.get())
    mgr->PutTarget(type, target);
  else
    GameObject::Destroy(target);
}

void FarmKit::PlaySound(const std::string& fileName) {
  State().sounds.push_back(fileName);
  AudioManager::Instance().Play(fileName, 1, false);
}

void FarmKit::PlayBGM(const std::string& fileName) { AudioManager::Instance().PlayBGM(fileName, 1, false, 0.5f); }

void FarmKit::ShowMsg(const std::string& msg) {
  State().msgs++;
  State().lastMsg = msg;
  TipManager::Instance().ShowMsg(msg);
}

void FarmKit::CoinTip(int32_t coinValue, Transform* trsParent, engine::Vector3 posBegin, float scaleBase,
                      float delayTime) {
  State().coinTips++;
  TipManager::Instance().CoinTip(coinValue, trsParent, posBegin, scaleBase, delayTime);
}

void FarmKit::FlyTag(int flyNum, engine::Vector3 posBegin, engine::Vector3 posEnd, Transform* trsParent,
                     engine::Vector3 posRandom, engine::Component* actor) {
  // Recorded before the actor is checked: with flyNum 5 and an inactive actor, coinTags grows by 5
  // although nothing flies. A negative number does not lower the total.
  if (flyNum > 0) State().coinTags += flyNum;
  State().sounds.push_back("coinFly");
  if (actor && actor->gameObject()->activeInHierarchy())
    AmnCommon::Instance().FlyTag(flyNum, posBegin, posEnd, trsParent, posRandom, actor);
}

Transform* FarmKit::tipRoot() { return TipManager::Instance().trsRoot.get(); }

FarmKit::Counters& FarmKit::counters() { return State(); }

// Assigns into the same static object, so references obtained from counters() stay valid and read
// the reset values.
void FarmKit::ResetCounters() { State() = Counters(); }

void FarmKit::LockUserTouch(float seconds) {
  if (UIManager* manager = UIManager::Instance.get()) manager->LockUserTouch(seconds);
}

std::vector<std::string> FarmKit::OpenWindowNames() {
  std::vector<std::string> names;
  // Looks only at direct children of the manager that are switched on themselves, leaving out the
  // blocker; without a manager the list stays empty.
  if (UIManager* manager = UIManager::Instance.get())
    for (Transform* child : manager->transform()->children())
      if (child->gameObject()->activeSelf() && child->gameObject() != manager->mBlocker)
        names.push_back(child->name());
  return names;
}

void FarmKit::SetFrame(engine::Image* img, const std::string& nameTemplate, int index, bool nativeSize) {
  if (!img) return;
  // A negative index shows frame 0. The result is assigned even when no sprite is found, which
  // clears the image but leaves its size as it was.
  img->sprite = engine::SpriteAtlases::FindSprite(AtlasFrameName::FromTemplate(nameTemplate, std::max(index, 0)));
  if (img->sprite && nativeSize) img->SetNativeSize();
}
