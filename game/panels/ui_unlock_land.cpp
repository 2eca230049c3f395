#include "game/panels/ui_unlock_land.h"

#include <fmt/format.h>

#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/ui/count_text.h"
#include "game/panels/panel_popup.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UIUnlockLand::Start() { GameCtrl::AddBtnListener(transform()); }

void UIUnlockLand::Open() {
  mClosing = false;
  mPayOnUnlock = false;
  // No touch lock: the dialog answers the tap that opened it.
  PanelPopup::Open(*this, PanelPopup::Touch::Free);
  unLockCoin = App::ConfigManager().csvConfig.landUnlockCoin;
  if (txtUnlockCoin) {
    CountText::Set(txtUnlockCoin, unLockCoin, "X");  // the short form when the digits do not fit
    App::GameCtrl().CheckSetTxtColor(txtUnlockCoin, unLockCoin);
  }
}

void UIUnlockLand::Close(bool isUnlock) {
  mClosing = true;
  const bool pay = isUnlock && mPayOnUnlock;
  const int32_t price = unLockCoin;
  PanelPopup::Close(*this, PanelPopup::Touch::Free, [isUnlock, pay, price] {
    if (isUnlock) {
      // The coins and the plot's level (raised by the plot on the announcement) are one store write:
      // a kill can neither keep the payment without the plot nor the plot without the payment.
      DataManager& data = App::DataManager();
      DataManager::SaveBatch purchase(data);
      if (pay) {
        data.CoinDirty(-price);
        data.BatchStep("UIUnlockLand: coins taken, plot not yet unlocked");
      }
      GlobalEvent::Dispatcher(UIEvenets::UnlockLandItem, App::GameCtrl().landSelectIndex);
    }
  });
}

void UIUnlockLand::OnBtnClick(engine::Transform* trsTarget) {
  if (mClosing) return;
  const std::string& name = trsTarget->name();
  if (name == "btnMoney") {
    if (!App::DataManager().IsCoinOk(unLockCoin)) {
      FarmKit::ShowMsg("亲！您的财富不足以解锁该地块，努力赚钱吧");
      return;
    }
    mPayOnUnlock = true;
    Close(true);
  } else if (name == "btnAd") {
    Close(true);
  } else if (name == "btnClose") {
    Close(false);
  }
}
