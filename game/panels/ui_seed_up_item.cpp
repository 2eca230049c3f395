/*
 * Draws one seed's upgrade row from its id, its lock flag and the level in the store. The panel
 * sets `id` and `lv()` before calling Init, which works out the price and texts; CheckCoin later
 * only recolours that price. The level comes from the store and not from `mLv`, so a purchase must
 * be stored before the row is drawn again.
 */
#include "game/panels/ui_seed_up_item.h"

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
void Show(engine::GameObject* go, bool on) {
  if (go) go->SetActive(on);
}
void Write(engine::Text* txt, std::string text) {
  if (txt) txt->SetText(std::move(text));
}
}  // namespace

void UISeedUpItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtName);
  r(txtLv);
  r(txtYieldRate);
  r(txtLandLvLimit);
  r(txtCoin);
  r(imgRice);
  r(goCoin);
  r(goBtnUp);
  r(goUpMaxTip);
  r(goLockTip);
}

void UISeedUpItem::Init() {
  Show(goCoin, false);
  Show(goBtnUp, false);
  Show(goLockTip, false);
  Show(goUpMaxTip, false);
  const ConfigManager& config = App::ConfigManager();
  seedBase = config.GetSeedBaseById(id);
  // The range test also guards the `seedUpLv[id]` read below. On failure the row keeps its button,
  // price and tips hidden.
  if (!seedBase || id < 0 || id >= DataSave::kSeedCount) {
    engine::Log::Error("UISeedUpItem: seed " + std::to_string(id) + " has no base record");
    return;
  }
  Write(txtName, seedBase->name);
  Show(goLockTip, mIsLock);
  int32_t L = App::DataManager().Data().seedUpLv[id];
  if (config.IsSeedMaxLv(id, L)) {
    // Init never clears this flag; it makes CheckCoin and the panel's purchase skip the row.
    isMaxLv = true;
    Show(goUpMaxTip, true);
    Write(txtLv, "最高等级");
    Write(txtYieldRate, "产量增加->最高等级");
  } else {
    // With L = 0 the locked row compares level rows 0 and 1 and reads 等级1 -> 等级2, since levels are
    // shown one higher than stored.
    if (L == -1) L = 0;  // a locked seed previews its first step
    const auto* cur = config.GetTargetSeedUpInfoByIdAndLv(id, L);
    const auto* next = config.GetTargetSeedUpInfoByIdAndLv(id, L + 1);
    if (!cur || !next) {
      engine::Log::Error("UISeedUpItem: seed " + std::to_string(id) + " has no level row " + std::to_string(L + 1));
      return;
    }
    Show(goCoin, !mIsLock);
    Show(goBtnUp, !mIsLock);
    // `upNeed` is a running total, so one step costs the difference: rows holding 300 and 500 give
    // a price of 200. The yield gain below is worked out the same way.
    upNeedMoney = next->upNeed - cur->upNeed;
    CountText::Set(txtCoin, upNeedMoney, "X");  // the short form when the digits do not fit
    Write(txtLv, fmt::format("等级{0} -> 等级{1}", L + 1, L + 2));
    Write(txtYieldRate, fmt::format("产量增加->{0}%", next->yieldRate - cur->yieldRate));
    App::GameCtrl().CheckSetTxtColor(txtCoin, upNeedMoney, PriceColors::Ok(), PriceColors::Less());
  }
  Write(txtLandLvLimit, fmt::format("种植等级->{0}级", seedBase->landLimit + 1));
  if (imgRice)
    if (auto* frame = imgRice->GetComponent<UIAtlasFrame>()) frame->SetIndex(id);
}

void UISeedUpItem::CheckCoin() {
  if (isMaxLv || mIsLock) return;
  App::GameCtrl().CheckSetTxtColor(txtCoin, upNeedMoney, PriceColors::Ok(), PriceColors::Less());
}
