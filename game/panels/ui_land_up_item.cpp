/*
 * Fills one plot's row with the next land level on offer, its price and its effects. The owner
 * sets id and lv before Init: the lock comes from lv, while the level shown is read from the save
 * at id, so both must describe the same plot. Init stores the price and top-level flag that
 * CheckCoin and the purchase use afterwards.
 */
#include "game/panels/ui_land_up_item.h"

#include <fmt/format.h>

#include <string>

#include "engine/log.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/panels/price_colors.h"
#include "game/ui/count_text.h"
#include "game/ui/ui_atlas_frame.h"

namespace {
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Write(engine::Text* txt, std::string text) {
  if (txt) txt->SetText(std::move(text));
}
}  // namespace

void UILandUpItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtName);
  r(txtLv);
  r(txtGrowthTimeRate);
  r(txtLandSeedLimit);
  r(txtCoin);
  r(atlasFrameLand);
  r(goCoin);
  r(goBtnUp);
  r(goUpMaxTip);
  r(goLockTip);
}

void UILandUpItem::Init() {
  Show(goCoin, false);
  Show(goBtnUp, false);
  Show(goLockTip, false);
  Show(goUpMaxTip, false);
  // Must come before the save is read, since id indexes landUpLv. A bad id leaves the row with
  // price, button and tips hidden.
  if (id < 0 || id >= DataSave::kLandCount) {
    engine::Log::Error("UILandUpItem: " + std::to_string(id) + " is not a plot");
    return;
  }
  Write(txtName, GameCtrl::SwitchNumLower2Upper(id + 1) + "号土地");
  Show(goLockTip, mIsLock);
  const ConfigManager& config = App::ConfigManager();
  int32_t L = App::DataManager().Data().landUpLv[id];
  if (config.IsLandMaxLv(L)) {
    isMaxLv = true;
    Show(goUpMaxTip, true);
    Write(txtLv, "最高等级");
    Write(txtGrowthTimeRate, "生长时间-最高等级");
    Write(txtLandSeedLimit, "可种植种子: 最高等级");
  } else {
    if (L == -1) L = 0;  // a locked plot previews its first step
    // A locked plot has L = 0 here, so it compares rows 0 and 1. With ids equal to levels, its
    // text offers level 1 to level 2.
    const auto* cur = config.GetTargetLandUpInfoByLv(L);
    const auto* next = config.GetTargetLandUpInfoByLv(L + 1);
    if (!cur || !next) {
      engine::Log::Error("UILandUpItem: no land level row " + std::to_string(L + 1));
      return;
    }
    Show(goCoin, !mIsLock);
    Show(goBtnUp, !mIsLock);
    // upNeed is a running total: 300 for this level and 800 for the next makes a price of 500.
    upNeedMoney = next->upNeed - cur->upNeed;
    CountText::Set(txtCoin, upNeedMoney, "X");  // the short form when the digits do not fit
    Write(txtLv, fmt::format("等级{0} -> 等级{1}", cur->id + 1, next->id + 1));
    Write(txtGrowthTimeRate, fmt::format("生长时间->{0}%", next->growthTimeRate - cur->growthTimeRate));
    // Shows the change, not the limit reached: seed limits 2 and 4 read "+2".
    Write(txtLandSeedLimit, fmt::format("可种植种子: +{0}级", next->seedLimit - cur->seedLimit));
    App::GameCtrl().CheckSetTxtColor(txtCoin, upNeedMoney, PriceColors::Ok(), PriceColors::Less());
  }
  // The local L is used, not the saved level, so a locked plot shows frame 0 instead of -1.
  if (atlasFrameLand) atlasFrameLand->SetIndex(L);
}

void UILandUpItem::CheckCoin() {
  // Price and button are hidden in both states, so there is nothing to recolour.
  if (isMaxLv || mIsLock) return;
  App::GameCtrl().CheckSetTxtColor(txtCoin, upNeedMoney, PriceColors::Ok(), PriceColors::Less());
}
