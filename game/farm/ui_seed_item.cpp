/*
 * Fills one seed row from the seed table and the player's save, and decides whether the seed may
 * be planted on the selected plot. Init first handles a locked seed, then a plot whose land level
 * is too low, and only past both sets isCanSeed. The seed id and lock state must be set before
 * Init, which reads both.
 */
#include "game/farm/ui_seed_item.h"

#include <fmt/format.h>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/ui/count_text.h"
#include "game/ui/ui_atlas_frame.h"

void UISeedItem::RemapReferences(engine::ReferenceRemapper& r) {
  r(goLockRoot);
  r(goLandLvLimit);
  r(atlasFrameRice);
  r(txtName);
  r(txtCoin);
  r(txtUnlockCoin);
}

void UISeedItem::Start() {
  if (atlasFrameRice) atlasFrameRice->SetIndex(mSeedLv);
}

void UISeedItem::Init() {
  const auto* row = App::ConfigManager().GetSeedBaseById(mSeedLv);
  if (!row) return;
  const DataSave& data = App::DataManager().Data();
  if (atlasFrameRice) atlasFrameRice->SetIndex(mSeedLv);
  if (goLockRoot) goLockRoot->SetActive(mIsLock);
  if (txtCoin) txtCoin->gameObject()->SetActive(false);
  if (goLandLvLimit) goLandLvLimit->SetActive(false);
  // Refused by default, so the locked and low-land returns below leave the seed unplantable.
  isCanSeed = false;
  if (mIsLock) {
    if (txtName) txtName->SetText(fmt::format("{0} Lv.1", row->name));
    CountText::Set(txtUnlockCoin, row->unLockPrice);
    // Kept so that CheckCoin can recolour the price later without another table lookup.
    seedUnlockPrice = row->unLockPrice;
    CheckCoin();
    return;
  }
  // Levels are stored from 0 and shown from 1: a stored 2 reads "Lv.3".
  if (txtName) txtName->SetText(fmt::format("{0} Lv.{1}", row->name, data.seedUpLv[row->id] + 1));
  const int32_t land = App::GameCtrl().landSelectIndex;
  // The range test comes first because land indexes landUpLv. A plot at level 1 under a landLimit
  // of 2 is refused, and the note shows 3.
  if (land >= 0 && land < DataSave::kLandCount && data.landUpLv[land] < row->landLimit) {
    if (goLandLvLimit) {
      if (auto* note = goLandLvLimit->GetComponentInChildren<engine::Text>(true))
        note->SetText(fmt::format(fmt::runtime(strLandTip), row->landLimit + 1));
      goLandLvLimit->SetActive(true);
    }
    return;
  }
  isCanSeed = true;
  if (txtCoin) {
    txtCoin->gameObject()->SetActive(true);
    txtCoin->SetText(fmt::format("收获+{0}", row->yield));
  }
  CheckCoin();
}

void UISeedItem::CheckCoin() {
  if (!mIsLock || !txtUnlockCoin) return;
  App::GameCtrl().CheckSetTxtColor(txtUnlockCoin, seedUnlockPrice, engine::Color::white(), std::nullopt);
}
