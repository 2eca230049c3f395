/*
 * Shows the player's wealth and sells house, car and clothes levels. Open refreshes the rows and
 * the share figure; a tap on a row's button goes through OnBtnClick to HandleUpLandItem, which
 * changes the save in one batch, then plays the effects and refreshes the row. The price and
 * top-level flag come from the row's last Init, so a row must be initialised before it can sell.
 */
#include "game/panels/ui_estate.h"

#include <fmt/format.h>

#include <algorithm>
#include <string>

#include "engine/math.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_estate_item.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UIEstate::RemapReferences(engine::ReferenceRemapper& r) {
  UpgradeListPanel::RemapReferences(r);
  r(txtEstateTip);
  r(txtPrestige);
}

float UIEstate::easeOutCubic(float rate) {
  const float t = rate - 1.0f;
  return 1.0f + t * t * t;
}

int32_t UIEstate::BeatenPercent(int32_t estate) {
  // The clamp holds negative wealth at 0 % and anything past 1,500,000 at 100 %. The curve climbs
  // fastest at the start: 750,000 gives x = 0.5, eased to 1 - 0.125 = 0.875, so 87.5, shown as 88.
  const float x = std::clamp(static_cast<float>(estate) / 1500000.0f, 0.0f, 1.0f);
  const float p = easeOutCubic(x) * 100.0f;
  return engine::Mathf::RoundToInt(p);
}

void UIEstate::Open() {
  OpenPopup();
  if (trsContent)
    for (engine::Transform* child : trsContent->children())
      if (auto* item = child->GetComponent<UIEstateItem>()) item->Init();
  const int32_t estate = App::DataManager().Data().estate;
  if (txtPrestige) txtPrestige->SetText(std::to_string(estate));
  if (txtEstateTip) txtEstateTip->SetText(fmt::format("打败全国{0}%的人", BeatenPercent(estate)));
}

void UIEstate::OnBtnClick(engine::Transform* trsTarget) {
  if (TakeCloseTap(trsTarget)) return;
  if (trsTarget->name() == "btnUp") {
    // Two steps up, from button to holder to row. A missing parent, or one without a UIEstateItem,
    // makes the tap do nothing.
    engine::Transform* holder = trsTarget->parent();
    engine::Transform* row = holder ? holder->parent() : nullptr;
    if (auto* item = row ? row->GetComponent<UIEstateItem>() : nullptr) HandleUpLandItem(item);
  }
}

void UIEstate::HandleUpLandItem(UIEstateItem* estateItem) {
  // The button is hidden at the top level; a stray call must not pay for a level that is not there.
  if (estateItem->isMaxLv) return;
  DataManager& data = App::DataManager();
  // The same figure the row shows, so the player pays the displayed price.
  const int32_t price = estateItem->upNeedMoney;
  if (!data.IsCoinOk(price)) {
    FarmKit::PlaySound("coinUnenougth");
    FarmKit::ShowMsg("金钱不足!，赶紧赚钱吧！");
    return;
  }
  {
    // The level, the prestige and the payment reach the store together or not at all.
    DataManager::SaveBatch purchase(data);
    DataSave& record = data.Data();
    ConfigManager& config = App::ConfigManager();
    GameCtrl& ctrl = App::GameCtrl();
    int32_t gain = 0;
    switch (estateItem->type) {
      case E_EstateType::House:
        // The level goes up first because the prestige lookup takes the level just reached. The
        // event goes out last, after the earnings refresh, so its listeners find the new level in
        // the record. The other two cases keep the same order.
        record.houseLv += 1;
        gain = config.GetPrestigeByHouseLvUp(record.houseLv);
        ctrl.RefreshHouseEarnings();
        GlobalEvent::Dispatcher(UIEvenets::HouseLvUp);
        break;
      case E_EstateType::Car:
        record.carLv += 1;
        gain = config.GetPrestigeByCarLvUp(record.carLv);
        ctrl.RefreshCarEarnings();
        GlobalEvent::Dispatcher(UIEvenets::CarLvUp);
        break;
      case E_EstateType::Clothes:
        record.clothesLv += 1;
        gain = config.GetPrestigeByClothesLvUp(record.clothesLv);
        ctrl.RefreshClothesEarnings();
        GlobalEvent::Dispatcher(UIEvenets::ClothesLvUp);
        break;
    }
    if (gain != 0) {
      data.PrestigeDirty(gain);
      FarmKit::ShowMsg(fmt::format("您的威望值+{0}", gain));
      // record refers to the live save, so the prestige read here is the one left by
      // PrestigeDirty. The title is refreshed before the event announces the change.
      config.RefreshHonourTitleByPrestige(record.prestige);
      GlobalEvent::Dispatcher(UIEvenets::PrestigeDirty);
    }
    data.BatchStep("UIEstate: level and prestige raised, coins not yet taken");
    data.CoinDirty(-price);
  }
  engine::Vector3 from = estateItem->goCoinRoot ? estateItem->goCoinRoot->transform()->position() : engine::Vector3();
  FarmKit::CoinTip(-price, FarmKit::tipRoot(), from - engine::Vector3(50, 0, 0), 1, 0.01f);
  // Reads the raised level back from the save: the row now offers the following step, or hides
  // price and button at the top level.
  estateItem->Init();
  FarmKit::PlaySound("upgrade_1");
}

void UIEstate::OnCoinDirty() { CheckRowCoins<UIEstateItem>(); }
