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
#include "game/ui/ui_alert_open.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

void UIUnlockLand::Start() { GameCtrl::AddBtnListener(transform()); }

void UIUnlockLand::Open() {
  mClosing = false;
  mPayOnUnlock = false;
  if (auto* pop = GetComponent<UIAlertOpen>()) pop->Open(E_AlertOpenType::Scale);
  unLockCoin = App::ConfigManager().csvConfig.landUnlockCoin;
  App::GameCtrl().dialogNums += 1;
  if (txtUnlockCoin) {
    CountText::Set(txtUnlockCoin, unLockCoin, "X");  // the short form when the digits do not fit
    App::GameCtrl().CheckSetTxtColor(txtUnlockCoin, unLockCoin);
  }
}

void UIUnlockLand::Close(bool isUnlock) {
  mClosing = true;
  engine::Ref<engine::GameObject> self = gameObject();
  const bool pay = isUnlock && mPayOnUnlock;
  const int32_t price = unLockCoin;
  auto done = [self, isUnlock, pay, price] {
    App::GameCtrl().dialogNums -= 1;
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
    if (self) self->SetActive(false);
  };
  if (auto* pop = GetComponent<UIAlertOpen>())
    pop->Close(done);
  else
    done();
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
