/*
 * Fills one estate row from the saved level and one of three config tables. Init picks the table
 * by type, the chosen method fetches the rows for this level and the next, and Fill writes both to
 * the widgets. Fill also stores upNeedMoney and isMaxLv, which CheckCoin and the panel's purchase
 * read later, so Init must run again after each level change.
 */
#include "game/panels/ui_estate_item.h"

#include <fmt/format.h>

#include <string>

#include "engine/log.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/panels/price_colors.h"
#include "game/ui/count_text.h"
#include "game/ui/ui_atlas_frame.h"

namespace {
// Skips unassigned references, so a row lacking a widget still fills the others.
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Write(engine::Text* txt, std::string text) {
  if (txt) txt->SetText(std::move(text));
}
}  // namespace

void UIEstateItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(imgEstate);
  r(txtPrestige);
  r(txtOfflineGain);
  r(txtInLineGain);
  r(txtName);
  r(goCoinRoot);
  r(txtCoin);
  r(goBtnUp);
  r(goMaxLv);
  r(txtlv);
}

void UIEstateItem::Init() {
  switch (type) {
    case E_EstateType::House:
      InitHouse();
      break;
    case E_EstateType::Car:
      InitCar();
      break;
    case E_EstateType::Clothes:
      InitClothes();
      break;
  }
}

void UIEstateItem::InitHouse() {
  const ConfigManager& config = App::ConfigManager();
  const int32_t lv = App::DataManager().Data().houseLv;
  // The lookup for lv + 1 may find nothing; Fill tests isMax and next before reading that row.
  Fill(config.GetHouseBaseByLv(lv), config.GetHouseBaseByLv(lv + 1), config.IsHouseMaxLv(lv), "房子等级: {0}");
}

void UIEstateItem::InitCar() {
  const ConfigManager& config = App::ConfigManager();
  const int32_t lv = App::DataManager().Data().carLv;
  Fill(config.GetCarBaseByLv(lv), config.GetCarBaseByLv(lv + 1), config.IsCarMaxLv(lv), "车子等级: {0}");
}

void UIEstateItem::InitClothes() {
  const ConfigManager& config = App::ConfigManager();
  const int32_t lv = App::DataManager().Data().clothesLv;
  Fill(config.GetClothesBaseByLv(lv), config.GetClothesBaseByLv(lv + 1), config.IsClothesMaxLv(lv), "衣服等级: {0}");
}

// Row needs only the fields used here (id, name, prestige, upNeed and the two earnings), so the
// tables need no common base type.
template <class Row>
void UIEstateItem::Fill(const Row* cur, const Row* next, bool isMax, const char* lvFormat) {
  // Hidden before anything can return, so a refilled row keeps no button or price from its
  // previous level.
  Show(goMaxLv, false);
  Show(goCoinRoot, false);
  Show(goBtnUp, false);
  if (!cur) {
    engine::Log::Error("UIEstateItem: estate item " + std::to_string(static_cast<int>(type)) +
                       " has no row for its level");
    return;
  }
  if (isMax) {
    // upNeedMoney keeps its old value in this branch, so its readers test isMaxLv first.
    isMaxLv = true;
    Show(goMaxLv, true);
    Write(txtName, cur->name);
    Write(txtInLineGain, fmt::format("在线收益+{0}%", cur->onlineEarnings));
    Write(txtOfflineGain, fmt::format("离线收益+{0}%", cur->offlineEarnings));
    Write(txtPrestige, "称号威望: Max");
  } else if (next) {
    Show(goCoinRoot, true);
    Show(goBtnUp, true);
    Write(txtName, fmt::format("{0}->{1}", cur->name, next->name));
    // The bonuses the next level will have, not the increase.
    Write(txtInLineGain, fmt::format("在线收益+{0}%", next->onlineEarnings));
    Write(txtOfflineGain, fmt::format("离线收益+{0}%", next->offlineEarnings));
    Write(txtPrestige, fmt::format("称号威望+{0}", next->prestige - cur->prestige));
    // The table's upNeed is a running total, so one step costs the difference: 500 now and 1200
    // next makes a price of 700. Prestige is treated the same way above.
    upNeedMoney = next->upNeed - cur->upNeed;
    CountText::Set(txtCoin, upNeedMoney);  // the short form when the digits do not fit
    CheckCoin();
  }
  // Also reached when the level is not the last but has no next row: picture and level are still
  // written, while price and button stay hidden.
  if (imgEstate)
    if (auto* frame = imgEstate->GetComponent<UIAtlasFrame>()) frame->SetIndex(cur->id);
  // The format arrives as an argument, so it cannot be checked at compile time and needs
  // fmt::runtime. Ids count from 0, so id 0 is shown as level 1.
  Write(txtlv, fmt::format(fmt::runtime(lvFormat), cur->id + 1));
}

void UIEstateItem::CheckCoin() {
  if (isMaxLv) return;
  App::GameCtrl().CheckSetTxtColor(txtCoin, upNeedMoney, PriceColors::Ok(), PriceColors::Less());
}
