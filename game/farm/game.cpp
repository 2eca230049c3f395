/*
 * Drives the farm scene from the saved record and from events. Start loads the outfits, sets up
 * the plots, subscribes, then calls the picture handlers once by hand so that the scene matches
 * the record. After that the handlers move the unlock and planting hints and repaint what changed.
 * The random events run in pairs: an Enter handler sends pooled flyers in through SendFlyers, the
 * matching Exit handler returns them through SendAway, and birdList holds those in play between
 * the two.
 */
#include "game/farm/game.h"

#include <cmath>

#include "engine/input_colliders.h"
#include "engine/log.h"
#include "engine/random.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/sprite_renderer.h"
#include "engine/tween.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/e_random_event_type.h"
#include "game/farm/farm_kit.h"
#include "game/farm/land_item.h"
#include "game/panels/ui_random_event.h"
#include "game/services/e_easy_poll_type.h"
#include "game/ui/bhv_atlas_frame.h"
#include "game/ui/sprite_gray.h"

using engine::GameObject;
using engine::Ref;
using engine::Transform;
using engine::Vector3;
using KivEvents::GameEvents;
using KivEvents::GlobalEvent;
using KivEvents::GlobalEvents;
using KivEvents::UIEvenets;

namespace {

// Birds and pests carry their figure on child 0.
void PlayOnFigure(GameObject* flyer, const char* animation) {
  if (!flyer || flyer->transform()->childCount() == 0) return;
  if (auto* arm = flyer->transform()->GetChild(0)->gameObject()->GetComponent<engine::Armature>())
    arm->animation().Play(animation);
}

}  // namespace

void Game::RemapReferences(engine::ReferenceRemapper& r) {
  r(trsLandRoot);
  r(trsSkin);
  r(trsCat);
  r(trsDog);
  r(trsCar);
  r(trsHouse);
  r(trsAdSpeedUp);
  r(trsEffectRoot);
  r(birdList);
}

// The order matters: ClothesLvUp looks up skeleton data that LoadSkins has loaded, and
// LandSeedDirty reads isLandSeedEmpty, which RefreshLandSeed clears when it finds a crop.
void Game::Start() {
  LoadSkins();
  RefreshLandSeed();
  GlobalEvent::Addlistener(UIEvenets::Seed, this, &Game::Seed);
  GlobalEvent::Addlistener(UIEvenets::RiceGain, this, &Game::Seed);
  GlobalEvent::Addlistener(UIEvenets::UnlockLandItem, this, &Game::UnlockLandItem);
  GlobalEvent::Addlistener(GlobalEvents::ADShow, this, &Game::AdShow);
  GlobalEvent::Addlistener(UIEvenets::LandSeedDirty, this, &Game::LandSeedDirty);
  GlobalEvent::Addlistener(UIEvenets::ClothesLvUp, this, &Game::ClothesLvUp);
  GlobalEvent::Addlistener(UIEvenets::CarLvUp, this, &Game::CarLvUp);
  GlobalEvent::Addlistener(UIEvenets::HouseLvUp, this, &Game::HouseLvUp);
  GlobalEvent::Addlistener(UIEvenets::RedDot_SignDirty, this, &Game::CheckOwnDog);
  GlobalEvent::Addlistener(UIEvenets::LandItemUp, this, &Game::LandItemUp);
  GlobalEvent::Addlistener(GameEvents::RandomEvent_DeinsectizationEnter, this, &Game::RandomEventDeinsectizationEnter);
  GlobalEvent::Addlistener(GameEvents::RandomEvent_DeinsectizationExit, this, &Game::RandomEventDeinsectizationExit);
  GlobalEvent::Addlistener(GameEvents::RandomEvent_DiveBirdEnter, this, &Game::RandomEventDiveBirdEnter);
  GlobalEvent::Addlistener(GameEvents::RandomEvent_DiveBirdExit, this, &Game::RandomEventDiveBirdExit);
  LandSeedDirty();
  HouseLvUp();
  CarLvUp();
  ClothesLvUp();
  CheckOwnDog();
}

// The farmer's eight outfits, one skeleton data each ("boy1" ... "boy8"); ClothesLvUp takes its skin
// from them. Pixels to world units at 0.01, like the sprites.
void Game::LoadSkins() {
  for (int n = 1; n <= 8; ++n) {
    const std::string boy = "boy" + std::to_string(n);
    // The scene builder has loaded outfit 1 already for the figure; a second read would only warn.
    if (!engine::SkeletonFactory::GetSkeletonData(boy))
      engine::SkeletonFactory::LoadSkeletonData("DGSkin/" + boy + "_ske", "", 0.01f);
    engine::SkeletonFactory::LoadTextureAtlasData("DGSkin/" + boy + "_tex", "", 1);
  }
}

UILandItem* Game::Land(int index) const {
  if (!trsLandRoot || index < 0 || index >= trsLandRoot->childCount()) return nullptr;
  return trsLandRoot->GetChild(index)->GetComponent<UILandItem>();
}

// The first locked plot gets the unlock hint and the first unlocked, empty one the planting hint.
// With land levels 1, 0, -1, -1 and seed levels 2, -1, -1, -1, plot 0 counts towards the yield,
// plot 1 asks for planting, plot 2 shows the unlock hint and plot 3 shows neither.
void Game::RefreshLandSeed() {
  GameCtrl& ctrl = App::GameCtrl();
  DataManager& dm = App::DataManager();
  const DataSave& data = dm.Data();
  ctrl.totalYield(0);
  bool unlockTipPlaced = false;
  bool seedTipPlaced = false;
  if (!trsLandRoot) return;
  for (int i = 0; i < trsLandRoot->childCount() && i < DataSave::kLandCount; ++i) {
    UILandItem* p = Land(i);
    if (!p) continue;
    // Reset comes first, as it wipes the seed level and time and hands the old clump back to its
    // pool; Init comes last, as it draws from the values set in between.
    p->Reset();
    p->id = i;
    p->landLv(data.landUpLv[i]);
    p->mSeedLv = data.landSeedLv[i];
    p->seedTime(static_cast<float>(dm.GetSeedTimeByLandId(i)));
    p->isShowUnLockTip = false;
    p->isShowSeedTip = false;
    bool planted = true;
    if (p->landLv() == -1 && !unlockTipPlaced) {
      p->isShowUnLockTip = true;
      unlockTipPlaced = true;
      if (p->mSeedLv == -1) planted = false;
    } else if (p->mSeedLv == -1) {
      planted = false;
      if (p->landLv() >= 0 && !seedTipPlaced) {
        p->isShowSeedTip = true;
        seedTipPlaced = true;
      }
    }
    if (planted && p->mSeedLv != -1) {
      dm.isLandSeedEmpty = false;
      ctrl.totalYield(ctrl.totalYield() + ctrl.GetSeedYield(p->mSeedLv));
    }
    p->Init();
  }
}

void Game::Seed(int32_t) { StartRoutine(CheckSeedState()); }

// Gives the planting hint to the first unlocked, empty plot unless a plot has it already. The wait
// lets the plots finish the event first: GainRice raises RiceGain before its Reset, so at that
// moment the harvested plot still has its seed level and would be passed over.
engine::Routine Game::CheckSeedState() {
  co_await engine::NextFixedStep();
  if (!trsLandRoot) co_return;
  for (int i = 0; i < trsLandRoot->childCount(); ++i)
    if (UILandItem* p = Land(i); p && p->isShowSeedTip) co_return;
  for (int i = 0; i < trsLandRoot->childCount(); ++i) {
    UILandItem* p = Land(i);
    if (p && p->mSeedLv == -1 && p->landLv() >= 0) {
      p->isShowSeedTip = true;
      p->RefreshAllState();
      co_return;
    }
  }
}

// A new unlock hint is placed only when no plot has one, so it moves on once UnLockLand has
// cleared the flag of the plot just unlocked. The planting hint is checked too, because the new
// plot may need it.
void Game::UnlockLandItem(int32_t) {
  bool shown = false;
  for (int i = 0; trsLandRoot && i < trsLandRoot->childCount(); ++i)
    if (UILandItem* p = Land(i); p && p->isShowUnLockTip) shown = true;
  if (!shown) {
    for (int i = 0; trsLandRoot && i < trsLandRoot->childCount(); ++i) {
      UILandItem* p = Land(i);
      if (p && p->landLv() == -1) {
        p->isShowUnLockTip = true;
        p->RefreshAllState();
        break;
      }
    }
  }
  StartRoutine(CheckSeedState());
}

void Game::AdShow() {
  if (App::adType != E_ADType::RiceTimeReduce) return;
  for (int i = 0; trsLandRoot && i < trsLandRoot->childCount(); ++i) {
    UILandItem* p = Land(i);
    // Takes only crops still growing (Lv0 or Lv1): Reset leaves empty plots at None, and ripe ones
    // stand at Lv2.
    if (p && p->seedGrowthState != E_SeedGrowthState::None && p->seedGrowthState != E_SeedGrowthState::Lv2)
      StartRoutine(p->SeedSpeedUp());
  }
}

void Game::LandSeedDirty() {
  if (!trsAdSpeedUp) return;
  const bool empty = App::DataManager().isLandSeedEmpty;
  if (auto* collider = trsAdSpeedUp->GetComponent<engine::PolygonCollider2D>()) collider->SetEnabled(!empty);
  if (auto* gray = trsAdSpeedUp->GetComponent<SpriteGray>()) gray->SetGrayState(empty);
}

void Game::HouseLvUp() {
  if (!trsHouse) return;
  if (auto* frame = trsHouse->GetComponent<BhvAtlasFrame>()) frame->SetIndex(App::DataManager().Data().houseLv);
}

void Game::CarLvUp() {
  if (!trsCar) return;
  if (auto* frame = trsCar->GetComponent<BhvAtlasFrame>()) frame->SetIndex(App::DataManager().Data().carLv);
}

// Outfit names count from 1 and levels from 0, so level 0 wears boy1 and level 7 wears boy8. A
// level with no loaded outfit logs a warning and keeps the current skin.
void Game::ClothesLvUp() {
  const int n = App::DataManager().Data().clothesLv + 1;
  engine::Log::Info("index = = " + std::to_string(n));
  if (!trsSkin || trsSkin->childCount() == 0) return;
  auto* arm = trsSkin->GetChild(0)->GetComponent<engine::Armature>();
  engine::ArmatureData* data = engine::SkeletonFactory::GetArmatureData("Armature", "boy" + std::to_string(n));
  if (!arm || !data) {
    engine::Log::Warning("Game: no farmer outfit boy" + std::to_string(n));
    return;
  }
  engine::SkeletonFactory::ReplaceSkin(arm, data->defaultSkin());
}

void Game::CheckOwnDog() {
  if (trsDog) trsDog->gameObject()->SetActive(App::DataManager().isUnlockDog);
}

void Game::LandItemUp(int32_t landId) {
  UILandItem* p = Land(landId);
  if (!p || landId >= DataSave::kLandCount) return;
  GameCtrl& ctrl = App::GameCtrl();
  p->landLv(App::DataManager().Data().landUpLv[landId]);
  const int32_t s = p->seedLv();
  if (s != -1) {
    const int32_t add = s > 0 ? ctrl.GetSeedYield(s) - ctrl.GetSeedYield(s - 1) : ctrl.GetSeedYield(0);
    ctrl.totalYield(ctrl.totalYield() + add);
  }
  p->RefreshLandImg();
}

// Fills min(n, slots) places in rising order, with any -1 at the end. For 4 tufts and 3 slots, a
// first draw of 0.3 passes over tuft 0; then 3 tufts are left for 3 slots, so 1, 2 and 3 are taken
// without a draw. One tuft for 2 slots gives 0, -1.
std::vector<int> Game::ChooseTufts(int n, int slots) {
  std::vector<int> chosen(static_cast<size_t>(slots), -1);
  int k = 0;
  for (int j = 0; j < n && k < slots; ++j) {
    if (n - j <= slots - k || engine::Random::value() > 0.5f) chosen[static_cast<size_t>(k++)] = j;
  }
  return chosen;
}

// One flyer opens the dialog when it lands: the first one sent for a plot's last slot or, if no
// plot fills that slot, the first flyer of all.
bool Game::SendFlyers(bool birds) {
  const DataSave& data = App::DataManager().Data();
  const int slots = birds ? 2 : 3;
  const char* pool = birds ? E_EasyPollType::Bird : E_EasyPollType::Pest;
  const Vector3 start = birds ? Vector3(-4, -0.5f, 0) : Vector3(-4, 0, 0);
  Transform* parent = birds ? trsEffectRoot : transform();
  const E_RandomEventType type = birds ? E_RandomEventType::DiveBird : E_RandomEventType::Deinsectization;
  bool openerPlaced = false;
  GameObject* fallbackOpener = nullptr;  // the first flyer, when no plot fills the opener's slot
  Ref<Game> self = this;
  for (int i = 0; trsLandRoot && i < trsLandRoot->childCount() && i < DataSave::kLandCount; ++i) {
    UILandItem* p = Land(i);
    // The record names the crop from the moment of planting, but the clump arrives only after the
    // planting effect, so both are checked before child 0 is used.
    if (!p || data.landSeedLv[i] == -1 || !p->trsRiceRoot || p->trsRiceRoot->childCount() == 0) continue;
    Transform* clump = p->trsRiceRoot->GetChild(0);
    const std::vector<int> chosen = ChooseTufts(clump->childCount(), slots);
    for (int s = 0; s < slots; ++s) {
      if (chosen[static_cast<size_t>(s)] < 0) continue;
      GameObject* flyer = FarmKit::PoolGet(pool);
      if (!flyer) continue;
      flyer->transform()->SetParent(parent, false);
      birdList.emplace_back(flyer);
      flyer->transform()->SetPosition(start);
      PlayOnFigure(flyer, "fly");
      const Vector3 aim = clump->GetChild(chosen[static_cast<size_t>(s)])->position() + Vector3(0, 0.2f, 0);
      // A quarter of a second per unit gives near and far flyers the same average speed: 6 units
      // take 1.5 seconds.
      const float time = (aim - start).magnitude() * 0.25f;
      const bool opener = !openerPlaced && s == slots - 1;
      if (opener) openerPlaced = true;
      if (!fallbackOpener) fallbackOpener = flyer;
      Ref<GameObject> ref = flyer;
      engine::Tweens::Move(flyer->transform(), aim, time)
          .SetEase(engine::Ease::InOutSine)
          .OnComplete([self, ref, opener, type, birds] {
            if (!self || !ref) return;
            if (birds) PlayOnFigure(ref.get(), "idle");
            // The fallback is read from the member at landing, because only the finished loop over
            // the plots shows whether one is needed.
            if (opener || ref.get() == self->mFallbackOpener.get()) {
              if (auto* dialog = FarmKit::GetWindow<UIRandomEvent>(true)) dialog->Open(type);
            }
          });
    }
  }
  mFallbackOpener = openerPlaced ? nullptr : fallbackOpener;
  return !birdList.empty();
}

void Game::RandomEventDiveBirdEnter() {
  if (!SendFlyers(true)) {
    // Nothing to land on (a crop still within its planting effect): the event ends at once.
    App::GameCtrl().isRandomBirdEvent = false;
    App::GameCtrl().timeRandomEventCur += static_cast<float>(App::RANDOM_EVENT_INTERVAL);
  }
}

// Pests share the isRandomBirdEvent flag with the birds. UILandItem::OnTap ignores taps while it
// is set, so an event without flyers must clear it or the plots would stay shut.
void Game::RandomEventDeinsectizationEnter() {
  if (!SendFlyers(false)) {
    App::GameCtrl().isRandomBirdEvent = false;
    App::GameCtrl().timeRandomEventCur += static_cast<float>(App::RANDOM_EVENT_INTERVAL);
  }
}

// The birds flag must match the one given to SendFlyers, as it picks the pool that the flyers go
// back to on arrival.
void Game::SendAway(bool birds) {
  const Vector3 target = birds ? Vector3(4, 2, 0) : Vector3(4, 1, 0);
  const char* pool = birds ? E_EasyPollType::Bird : E_EasyPollType::Pest;
  for (const Ref<GameObject>& ref : birdList) {
    GameObject* flyer = ref.get();
    if (!flyer) continue;
    // Stops a flyer still on its way in, which would otherwise be pulled by two moves and could
    // open the dialog after the event.
    engine::Tweens::Kill(flyer->transform());
    PlayOnFigure(flyer, "fly");
    const float time = (target - flyer->transform()->position()).magnitude() * 0.25f;
    Ref<GameObject> keep = flyer;
    engine::Tweens::Move(flyer->transform(), target, time)
        .SetEase(engine::Ease::InOutSine)
        .OnComplete([keep, pool] {
          if (keep) FarmKit::PoolPut(pool, keep.get());
        });
  }
  // Cleared at once though the flyers are still leaving: each callback keeps its own Ref, and
  // SendFlyers judges the next event by whether this list is empty.
  birdList.clear();
  mFallbackOpener = nullptr;
}

void Game::RandomEventDiveBirdExit() { SendAway(true); }
void Game::RandomEventDeinsectizationExit() { SendAway(false); }
