/*
 * Shows the seed list and turns a tap on a row into a purchase, a planting or a refusal. Open
 * animates the panel in, raises the shared dialog count and loads the saved levels into the rows;
 * ActClose fades it out, then lowers the count and deactivates the panel. While active, the panel
 * listens for coin changes and has the rows check their price again. Planting itself is left to
 * the listeners of the Seed event.
 */
#include "game/farm/ui_seed.h"

#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/farm/ui_seed_item.h"
#include "game/ui/amn_common.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UISeed::RemapReferences(engine::ReferenceRemapper& r) {
  r(trsSeedContent);
  r(trsSvRoot);
  r(cgSVRoot);
  r(cgRoot);
}

// The scale is recorded before Open first animates trsSvRoot, because that animation works from
// the record.
void UISeed::Awake() { AmnCommon::Instance().RecordInitLocalScale(trsSvRoot); }

void UISeed::Start() { GameCtrl::AddBtnListener(transform()); }

void UISeed::OnEnable() { GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &UISeed::OnCoinDirty); }

void UISeed::OnDisable() { GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &UISeed::OnCoinDirty); }

void UISeed::OnCoinDirty() {
  if (!trsSeedContent) return;
  for (engine::Transform* child : trsSeedContent->children())
    if (auto* item = child->GetComponent<UISeedItem>()) item->CheckCoin();
}

void UISeed::Open() {
  FarmKit::LockUserTouch(0.5f);
  AmnCommon& amn = AmnCommon::Instance();
  if (cgRoot) cgRoot->alpha = 1;
  if (trsSvRoot) StartRoutine(amn.ScaleLocalOffsetByRecord(trsSvRoot, 1.15f, 0.5f, engine::Ease::OutSine, 0.001f));
  if (cgSVRoot) StartRoutine(amn.FadeCanvasGroup(cgSVRoot, 0, 1, 0.2f, engine::Ease::OutSine, 0));
  // Each Open must be matched by one run of the closing callback: while the count is above 0, farm
  // sprites ignore taps and random events wait.
  App::GameCtrl().dialogNums += 1;
  if (!trsSeedContent) return;
  const DataSave& data = App::DataManager().Data();
  for (int i = 0; i < trsSeedContent->childCount(); ++i) {
    auto* item = trsSeedContent->GetChild(i)->GetComponent<UISeedItem>();
    // A row's position in the list is its seed level. Rows at or past kSeedCount are skipped,
    // which keeps the index into seedUpLv in range.
    if (!item || i >= DataSave::kSeedCount) continue;
    item->seedLv(i);
    item->seedUpLv(data.seedUpLv[i]);
    // Init comes last, after the row has received its seed level and saved upgrade level.
    item->Init();
  }
}

void UISeed::Close() { ActClose(); }

void UISeed::ActClose() {
  FarmKit::LockUserTouch(0.5f);
  AmnCommon& amn = AmnCommon::Instance();
  if (trsSvRoot)
    StartRoutine(amn.ScaleLocal(trsSvRoot, {1, 1, 1}, {1.15f, 1.15f, 0}, 0.5f, engine::Ease::OutSine, 0.001f, false));
  engine::Ref<engine::GameObject> self = gameObject();
  // Lowers the count whether or not the panel still exists; only the deactivation needs it, hence
  // the Ref instead of this.
  auto done = [self] {
    App::GameCtrl().dialogNums -= 1;
    if (self) self->SetActive(false);
  };
  if (cgRoot) {
    StartRoutine(amn.FadeCanvasGroup(cgRoot, 1, 0, 0.5f, engine::Ease::OutSine, 0, done));
  } else {
    // Without a canvas group there is no fade to wait for, so the callback runs at once and the
    // count still balances.
    done();
  }
}

void UISeed::OnBtnClick(engine::Transform* trsTraget) {
  const std::string& name = trsTraget->name();
  if (name == "btnClose" || name == "imgMaskBg") {
    Close();
    FarmKit::PlaySound("click");
  } else if (name == "seedItem") {
    if (auto* item = trsTraget->GetComponent<UISeedItem>()) Seed(item);
  }
}

void UISeed::Seed(UISeedItem* seedItem) {
  DataManager& data = App::DataManager();
  // Buying does not plant: this branch always returns, and the seed needs a second tap to go into
  // the ground.
  if (seedItem->isLock()) {
    if (!data.IsCoinOk(seedItem->seedUnlockPrice)) {
      FarmKit::PlaySound("coinUnenougth");
      FarmKit::ShowMsg("金钱不足!，赶紧赚钱吧！");
      return;
    }
    {
      // The payment and the seed reach the store together or not at all.
      DataManager::SaveBatch purchase(data);
      data.CoinDirty(-seedItem->seedUnlockPrice);
      data.BatchStep("UISeed: coins taken, seed not yet bought");
      data.SeedUpLvDirty(seedItem->seedLv(), 1);
    }
    // The price goes in negated, so 300 shows as -300, 100 units to the left of the row.
    FarmKit::CoinTip(-seedItem->seedUnlockPrice, FarmKit::tipRoot(),
                     seedItem->transform()->position() - engine::Vector3(100, 0, 0), 1.2f, 0.01f);
    App::GameCtrl().RefreshMaxGain();
    // The row keeps its own copy of lock and level, so both are updated by hand before Init; the
    // panel stays open and is not reloaded.
    seedItem->mIsLock = false;
    seedItem->mSeedUpLv = 0;
    seedItem->Init();
    FarmKit::PlaySound("upgrade_1");
    return;
  }
  if (seedItem->isCanSeed) {
    FarmKit::PlaySound("seed");
    // The event carries only the seed level, as the panel does not know which plot is selected; it
    // is sent before the panel starts to close.
    GlobalEvent::Dispatcher(UIEvenets::Seed, seedItem->seedLv());
    Close();
    return;
  }
  FarmKit::PlaySound("unClick");
  FarmKit::ShowMsg("当前土地肥沃程度不足，请亲尽快升级土地哦~");
}
