/*
 * Runs one plot's crop from planting to harvest. A tap stores the plot's id in landSelectIndex; a
 * Seed event reaches every plot, and only the one with that id plants. SeedPS plays the planting
 * effect, then RefreshSeedImg puts the clump in and starts the countdown, which Update runs
 * through RefreshGrowthState until the crop is ripe. A tap then goes to GainRice, which books the
 * coins and empties the plot.
 */
#include "game/farm/land_item.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/camera.h"
#include "engine/sprite_renderer.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/farm/ui_game.h"
#include "game/farm/ui_seed.h"
#include "game/panels/ui_unlock_land.h"
#include "game/services/e_easy_poll_type.h"
#include "game/ui/bhv_atlas_frame.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UILandItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(canvas);
  r(srWater);
  r(trsRiceRoot);
  r(goUnLockTip);
  r(goSeedTip);
  r(goGainTip);
  r(goGrowthTip);
  r(txtGrowthTime);
  r(goLockTip);
}

void UILandItem::Start() {
  GlobalEvent::Addlistener(UIEvenets::Seed, this, &UILandItem::Seed);
  GlobalEvent::Addlistener(UIEvenets::UnlockLandItem, this, &UILandItem::UnLockLand);
}

// Once the time is 0, RefreshGrowthState sets Gain and the next frame returns at the top. The
// clock text is still refreshed in this frame, so it ends on zero.
void UILandItem::Update() {
  if (mSeedState != E_SeedState::Growthing) return;
  mSeedTime -= engine::Time::deltaTime;
  if (mSeedTime <= 0) mSeedTime = 0;
  RefreshGrowthState();
  RefreshGrowthTime();
}

void UILandItem::OnPointerClick(const engine::PointerEventData&) { OnTap(); }

void UILandItem::OnTap() {
  GameCtrl& ctrl = App::GameCtrl();
  if (ctrl.dialogNums > 0 || ctrl.isRandomBirdEvent) return;
  ctrl.landSelectIndex = id;
  if (mIsLock) {
    if (auto* dialog = FarmKit::GetWindow<UIUnlockLand>(true)) dialog->Open();
    return;
  }
  if (mSeedState == E_SeedState::Gain) {
    GainRice();
    return;
  }
  // The state is also None while the planting effect plays, so the record is asked as well, to
  // keep the panel shut on a plot just planted.
  if (mSeedState == E_SeedState::None && App::DataManager().Data().landSeedLv[id] == -1) {
    if (auto* panel = FarmKit::GetWindow<UISeed>(true)) panel->Open();
  }
}

// Leaves the land level and the hint flags alone. The cleared tag makes RefreshSeedImg fetch a new
// clump, and growth state None makes the next RefreshGrowthState draw even the first stage.
// Children go back by object name, so a pooled object under trsRiceRoot must be named as its pool
// key.
void UILandItem::Reset() {
  mSeedLv = -1;
  mSeedTime = 0;
  mSeedState = E_SeedState::None;
  seedGrowthState = E_SeedGrowthState::None;
  seedGrowthTagType = "";
  if (srWater) srWater->color = engine::Color(1, 1, 1, 0);
  if (!trsRiceRoot) return;
  // Handing back re-parents the child: walk a copy so every child present now goes back.
  for (Transform* child : std::vector<Transform*>(trsRiceRoot->children()))
    FarmKit::PoolPut(child->name(), child->gameObject());
}

void UILandItem::Init() {
  RefreshLandImg();
  RefreshSeedImg();
  RefreshAllState();
}

void UILandItem::RefreshAllState() {
  if (goUnLockTip) goUnLockTip->SetActive(isShowUnLockTip);
  if (goLockTip) goLockTip->SetActive(mIsLock);
  if (goSeedTip) goSeedTip->SetActive(false);
  if (goGainTip) goGainTip->SetActive(false);
  if (goGrowthTip) goGrowthTip->SetActive(false);
  if (mIsLock) return;
  if (mSeedLv == -1) {
    if (goSeedTip) goSeedTip->SetActive(isShowSeedTip);
    return;
  }
  // Set even for a ripe crop: when Init finds no time left, the next Update sees the difference,
  // sets Gain again and swaps the tips.
  mSeedState = E_SeedState::Growthing;
  if (goGrowthTip) goGrowthTip->SetActive(true);
}

void UILandItem::RefreshLandImg() {
  if (auto* frame = GetComponent<BhvAtlasFrame>()) frame->SetIndex(mLandLv);
}

void UILandItem::Seed(int32_t inSeedLv) {
  GameCtrl& ctrl = App::GameCtrl();
  if (id != ctrl.landSelectIndex) return;
  mSeedLv = inSeedLv;
  isShowSeedTip = false;
  mSeedTime = static_cast<float>(std::max(ctrl.GetSeedTime(inSeedLv), 0));
  ctrl.totalYield(ctrl.totalYield() + ctrl.GetSeedYield(inSeedLv));
  App::DataManager().SeedTimeDirty(id, engine::Mathf::RoundToInt(mSeedTime));
  App::DataManager().LandSeedDirty(id, mSeedLv);
  // mSeedState is still None here, so Update leaves the new time alone until SeedPS has played its
  // effect and called RefreshSeedImg.
  StartRoutine(SeedPS());
}

engine::Routine UILandItem::SeedPS() {
  Ref<GameObject> fx = FarmKit::PoolGet(E_EasyPollType::Seed);
  if (fx) {
    // Parented to the plot, not to trsRiceRoot: Reset hands back whatever is under that root,
    // while this routine returns the effect itself.
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalPosition({0, 1, 0});
  }
  isShowSeedTip = false;
  if (goSeedTip) goSeedTip->SetActive(false);
  co_await engine::WaitForSeconds(0.85f);
  if (fx) FarmKit::PoolPut(E_EasyPollType::Seed, fx.get());
  RefreshSeedImg();
}

void UILandItem::RefreshSeedImg() {
  if (mSeedLv == -1) return;
  // The tag marks a clump already in place, so a repeated call adds no second one. The clump goes
  // in before the growth effect because RefreshSeedGrowthState and Game::SendFlyers take child 0
  // as the clump.
  if (seedGrowthTagType.empty() && trsRiceRoot) {
    seedGrowthTagType = GameCtrl::GetRiceGrowthTypeBySeedLv(mSeedLv);
    if (GameObject* clump = FarmKit::PoolGet(seedGrowthTagType)) {
      clump->transform()->SetParent(trsRiceRoot, false);
      clump->transform()->SetLocalPosition({0, 0, 0});
      clump->transform()->SetLocalScale({1, 1, 1});
    }
    if (GameObject* growth = FarmKit::PoolGet(E_EasyPollType::SeedGrowth)) {
      growth->transform()->SetParent(trsRiceRoot, false);
      growth->transform()->SetLocalPosition({0, 0, 0});
    }
  }
  RefreshSeedGrowthStateTime();
  RefreshGrowthState();
}

// Halfway is measured from the time left at the call. A crop planted for 60 seconds changes
// picture below 30; one loaded with 20 seconds left starts at the first stage and changes below
// 10.
void UILandItem::RefreshSeedGrowthStateTime() { mSeedTimeStateArr = {mSeedTime, mSeedTime * 0.5f, 0}; }

// Acts only on a change, so Update can call it every frame. At exactly half time the stage is
// still Lv0, and a large cut in time can skip Lv1.
void UILandItem::RefreshGrowthState() {
  E_SeedState state;
  E_SeedGrowthState stage;
  if (mSeedTime <= mSeedTimeStateArr[2]) {
    state = E_SeedState::Gain;
    stage = E_SeedGrowthState::Lv2;
  } else {
    state = E_SeedState::Growthing;
    stage = mSeedTime < mSeedTimeStateArr[1] ? E_SeedGrowthState::Lv1 : E_SeedGrowthState::Lv0;
  }
  if (state != mSeedState) {
    mSeedState = state;
    if (goGrowthTip) goGrowthTip->SetActive(state == E_SeedState::Growthing);
    if (goGainTip && goGrowthTip) goGainTip->SetActive(!goGrowthTip->activeSelf());
  }
  if (stage == seedGrowthState) return;
  seedGrowthState = stage;
  // The stages count from None = 0, so one less gives 0 to 2, the index of both water level and
  // picture: Lv1 fades the water to 0.5.
  const int stageIndex = static_cast<int>(stage) - 1;
  RefreshSeedGrowthState(stageIndex);
  if (srWater) engine::Tweens::Fade(srWater, waterState[stageIndex], 1.0f);
  if (stage == E_SeedGrowthState::Lv1 || stage == E_SeedGrowthState::Lv2) StartRoutine(SeedUpLvEffect());
}

void UILandItem::RefreshSeedGrowthState(int growthState) {
  if (!trsRiceRoot || trsRiceRoot->childCount() == 0) return;
  Transform* clump = trsRiceRoot->GetChild(0);
  // Every crop shares its first picture; later ones go by seed level, so level 3 at stage 2 takes
  // index 2 of rice_3_*.
  const std::string nameTemplate =
      growthState == 0 ? std::string("rice_0_*") : "rice_" + std::to_string(mSeedLv) + "_*";
  for (Transform* tuft : clump->children()) {
    auto* frame = tuft->GetComponent<BhvAtlasFrame>();
    if (!frame) continue;
    frame->atlasNameTemplate = nameTemplate;
    frame->SetIndex(growthState);
  }
}

void UILandItem::RefreshGrowthTime() {
  // Rounded and compared, so the text is rebuilt when the shown second changes and not every
  // frame: 59.6 and 60.4 both show 60.
  const int32_t seconds = engine::Mathf::RoundToInt(mSeedTime);
  if (seconds == mSeedTimeShow) return;
  mSeedTimeShow = seconds;
  if (txtGrowthTime) txtGrowthTime->SetText(GameCtrl::SecondsToMMSS(seconds));
}

engine::Routine UILandItem::SeedUpLvEffect() {
  Ref<GameObject> fx = FarmKit::PoolGet(E_EasyPollType::SeedGrowthUp);
  if (fx) {
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalPosition({0, 0, 0});
  }
  isShowSeedTip = false;
  if (goSeedTip) goSeedTip->SetActive(false);
  co_await engine::WaitForSeconds(2.0f);
  if (fx) FarmKit::PoolPut(E_EasyPollType::SeedGrowthUp, fx.get());
}

void UILandItem::UnLockLand(int32_t inLandId) {
  if (inLandId != id) return;
  mLandLv = 0;
  mIsLock = false;
  isShowUnLockTip = false;
  App::DataManager().LandUpLvDirty(id, 1);
  App::GameCtrl().RefreshMaxGain();
  RefreshAllState();
  StartRoutine(UnlockLandItemEffect());
}

engine::Routine UILandItem::UnlockLandItemEffect() {
  Ref<GameObject> fx = FarmKit::PoolGet(E_EasyPollType::UnlockLand);
  if (fx) {
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalPosition({0, 0.2f, 0});
  }
  FarmKit::PlaySound("unlockLandItem");
  co_await engine::WaitForSeconds(1.0f);
  if (fx) FarmKit::PoolPut(E_EasyPollType::UnlockLand, fx.get());
}

engine::Routine UILandItem::SeedSpeedUp() {
  Ref<GameObject> fx = FarmKit::PoolGet(E_EasyPollType::LandItemSpeedUpEffect);
  if (fx) {
    fx->transform()->SetParent(transform(), false);
    fx->transform()->SetLocalPosition({0, 0.5f, 0});
  }
  co_await engine::WaitForSeconds(0.75f);
  // The cut comes halfway through the 1.5-second effect and stops at 0: with 40 seconds left and a
  // cut of 60, the next Update finds the crop ripe.
  mSeedTime = std::max(mSeedTime - static_cast<float>(App::ConfigManager().csvConfig.adReduceTime), 0.0f);
  co_await engine::WaitForSeconds(0.75f);
  if (fx) FarmKit::PoolPut(E_EasyPollType::LandItemSpeedUpEffect, fx.get());
}

// The lock tip serves as the anchor even while hidden. Its world position goes through the screen
// to the HUD canvas, because the coins start there.
Vector3 UILandItem::CoinStartPoint() {
  GameCtrl& ctrl = App::GameCtrl();
  engine::Camera* cam = ctrl.worldCamera.get();
  engine::Canvas* hud = ctrl.canvasGame.get();
  if (!cam || !hud || !goLockTip) return Vector3();
  const Vector3 screen = cam->WorldToScreenPoint(goLockTip->transform()->position());
  return hud->ScreenToWorldPoint({screen.x, screen.y});
}

void UILandItem::GainRice() {
  GameCtrl& ctrl = App::GameCtrl();
  DataManager& data = App::DataManager();
  const int32_t coins = ctrl.GetSeedYield(mSeedLv);
  ctrl.totalYield(ctrl.totalYield() - coins);
  data.RiceGainRecordDirty(mSeedLv, coins);
  data.CheckRefreshTask(mSeedLv);
  data.CoinDirty(coins);
  data.LandSeedDirty(id, -1);
  data.SeedTimeDirty(id, -1);
  GlobalEvent::Dispatcher(UIEvenets::RiceGain, mSeedLv);
  // Comes after the bookings and the event, as they need mSeedLv. mLandLv survives it and sets the
  // number of coins below.
  Reset();
  RefreshAllState();

  const Vector3 start = CoinStartPoint();
  // floor((1 + 0.1 * level) * 5) in single precision: 5, 5, 6, 6, 7 for levels 0 to 4.
  const float rate = 1.0f + 0.1f * static_cast<float>(mLandLv);
  const int flyNum = static_cast<int>(std::floor(rate * 5.0f));
  Transform* coinRoot = ctrl.trsCoinRoot.get();
  const Vector3 aim = coinRoot ? coinRoot->position() : Vector3();
  FarmKit::FlyTag(flyNum, start, aim, FarmKit::tipRoot(), {200, 200, 0}, ctrl.uigame.get());
  FarmKit::CoinTip(coins, FarmKit::tipRoot(), start - Vector3(100, 0, 0), 1.2f, 0.01f);
}

engine::Vector2 UILandItem::GetTargetPoint(GameObject* obj, engine::Canvas* targetCanvas) {
  engine::Camera* cam = App::GameCtrl().worldCamera.get();
  if (!obj || !targetCanvas || !cam) return {};
  const Vector3 screen = cam->WorldToScreenPoint(obj->transform()->localPosition());
  engine::Vector2 local;
  auto* rect = targetCanvas->GetComponent<engine::RectTransform>();
  targetCanvas->ScreenPointToLocalPointInRectangle(rect, {screen.x, screen.y}, local);
  return local;
}
