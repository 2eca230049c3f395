#include "game/panels/ui_seed_up.h"

#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_seed_up_item.h"

void UISeedUp::Open() {
  OpenPopup();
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

void UISeedUp::OnBtnClick(engine::Transform* trsTarget) {
  if (TakeCloseTap(trsTarget)) return;
  if (trsTarget->name() == "btnUp") {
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

void UISeedUp::OnCoinDirty() { CheckRowCoins<UISeedUpItem>(); }
