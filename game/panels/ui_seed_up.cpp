#include "game/panels/ui_seed_up.h"

#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_seed_up_item.h"
#include "game/panels/panel_popup.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UISeedUp::Start() { GameCtrl::AddBtnListener(transform()); }

void UISeedUp::OnEnable() { GlobalEvent::Addlistener(UIEvenets::CoinDirty, this, &UISeedUp::OnCoinDirty); }

void UISeedUp::OnDisable() { GlobalEvent::Removelistener(UIEvenets::CoinDirty, this, &UISeedUp::OnCoinDirty); }

void UISeedUp::Open() {
  mClosing = false;
  PanelPopup::Open(*this);
  if (!trsContent) return;
  const DataSave& data = App::DataManager().Data();
  for (int i = 0; i < trsContent->childCount() && i < DataSave::kSeedCount; ++i) {
    auto* item = trsContent->GetChild(i)->GetComponent<UISeedUpItem>();
    if (!item) continue;
    item->id = i;
    item->lv(data.seedUpLv[i]);
    item->Init();
  }
}

void UISeedUp::Close() {
  if (mClosing) return;
  mClosing = true;
  PanelPopup::Close(*this);
}

void UISeedUp::OnBtnClick(engine::Transform* trsTarget) {
  if (mClosing) return;
  const std::string& name = trsTarget->name();
  if (name == "btnClose") {
    Close();
    FarmKit::PlaySound("click");
  } else if (name == "btnUp") {
    engine::Transform* row = trsTarget->parent();
    if (auto* item = row ? row->GetComponent<UISeedUpItem>() : nullptr) HandleUpSeedItem(item);
  }
}

void UISeedUp::HandleUpSeedItem(UISeedUpItem* seedUpItem) {
  // The button is hidden on these rows; a stray call must not pay for a level that is not there.
  if (seedUpItem->mIsLock || seedUpItem->isMaxLv) return;
  DataManager& data = App::DataManager();
  const int32_t price = seedUpItem->upNeedMoney;
  if (!data.IsCoinOk(price)) {
    FarmKit::PlaySound("coinUnenougth");
    FarmKit::ShowMsg("金钱不足!，赶紧赚钱吧！");
    return;
  }
  {
    // The level and the payment reach the store together or not at all.
    DataManager::SaveBatch purchase(data);
    data.SeedUpLvDirty(seedUpItem->id, 1);
    data.BatchStep("UISeedUp: level raised, coins not yet taken");
    data.CoinDirty(-price);
  }
  const engine::Vector3 from = seedUpItem->goCoin ? seedUpItem->goCoin->transform()->position() : engine::Vector3();
  FarmKit::CoinTip(-price, FarmKit::tipRoot(), from, 1, 0.01f);
  seedUpItem->lv(seedUpItem->lv() + 1);
  seedUpItem->Init();
  FarmKit::PlaySound("upgrade_1");
}

void UISeedUp::OnCoinDirty() {
  if (!trsContent) return;
  for (engine::Transform* child : trsContent->children())
    if (auto* item = child->GetComponent<UISeedUpItem>()) item->CheckCoin();
}
