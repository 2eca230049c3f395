#include "game/panels/ui_land_up.h"

#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_land_up_item.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UILandUp::Open() {
  OpenPopup();
  if (!trsContent) return;
  const DataSave& data = App::DataManager().Data();
  for (int i = 0; i < trsContent->childCount() && i < DataSave::kLandCount; ++i) {
    auto* item = trsContent->GetChild(i)->GetComponent<UILandUpItem>();
    if (!item) continue;
    item->id = i;
    item->lv(data.landUpLv[i]);
    item->Init();
  }
}

void UILandUp::OnBtnClick(engine::Transform* trsTarget) {
  if (TakeCloseTap(trsTarget)) return;
  if (trsTarget->name() == "btnUp") {
    engine::Transform* row = trsTarget->parent();
    if (auto* item = row ? row->GetComponent<UILandUpItem>() : nullptr) HandleUpLandItem(item);
  }
}

void UILandUp::HandleUpLandItem(UILandUpItem* landUpItem) {
  // The button is hidden on these rows; a stray call must not pay for a level that is not there.
  if (landUpItem->mIsLock || landUpItem->isMaxLv) return;
  DataManager& data = App::DataManager();
  const int32_t price = landUpItem->upNeedMoney;
  if (!data.IsCoinOk(price)) {
    FarmKit::PlaySound("coinUnenougth");
    FarmKit::ShowMsg("金钱不足!，赶紧赚钱吧！");
    return;
  }
  {
    // The level and the payment reach the store together or not at all.
    DataManager::SaveBatch purchase(data);
    data.LandUpLvDirty(landUpItem->id, 1);
    data.BatchStep("UILandUp: level raised, coins not yet taken");
    data.CoinDirty(-price);
  }
  const engine::Vector3 from = landUpItem->goCoin ? landUpItem->goCoin->transform()->position() : engine::Vector3();
  FarmKit::CoinTip(-price, FarmKit::tipRoot(), from, 1, 0.01f);
  landUpItem->lv(landUpItem->lv() + 1);
  landUpItem->Init();
  // After the store holds the new level: the farm's answer reads it.
  GlobalEvent::Dispatcher(UIEvenets::LandItemUp, landUpItem->id);
  FarmKit::PlaySound("upgrade");
}

void UILandUp::OnCoinDirty() { CheckRowCoins<UILandUpItem>(); }
