#include "game/panels/ui_offline.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/clock.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/farm/ui_game.h"
#include "game/panels/panel_popup.h"

void UIOffline::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtOfflineTip);
  r(txtValue);
}

void UIOffline::Start() { GameCtrl::AddBtnListener(transform()); }

int32_t UIOffline::CalcGain(int64_t secondsOffline, int32_t offlineInterval, int32_t offlineBase,
                            int32_t offlineMaxCoin, int32_t offlineEarnings) {
  if (offlineInterval <= 0 || secondsOffline <= 0) return 0;
  // Reckoned in 64 bits: weeks away times the base would pass the 32-bit range before the cap.
  const int64_t periods = (secondsOffline / 60) / offlineInterval;
  const int64_t cap = std::max(0, offlineMaxCoin);
  // Past the cap the product is not needed (and could pass even 64 bits after centuries away).
  int64_t base = 0;
  if (offlineBase > 0) base = periods >= cap / offlineBase + 1 ? cap : std::min(periods * offlineBase, cap);
  const int64_t product = base * (100 + static_cast<int64_t>(offlineEarnings));
  const float coins = std::floor(static_cast<float>(product) / 100.0f);
  if (coins <= 0) return 0;
  if (coins >= static_cast<float>(std::numeric_limits<int32_t>::max())) return std::numeric_limits<int32_t>::max();
  return static_cast<int32_t>(coins);
}

void UIOffline::Open(int64_t secondsOffline) {
  mUnpaid = true;
  PanelPopup::Open(*this);
  if (txtOfflineTip)
    txtOfflineTip->SetText(fmt::format("您已离线{0}，这段时间您的财富值增加了!",
                                       GameCtrl::SecondsToHHMM(secondsOffline, "小时", "分钟")));
  const auto& config = App::ConfigManager().csvConfig;
  mCoin = CalcGain(secondsOffline, config.offlineInterval, config.offlineBase, config.OfflineMaxCoin,
                   App::GameCtrl().offlineEarnings);
  if (txtValue) txtValue->SetText(fmt::format("+{0}", mCoin));
}

void UIOffline::Close() {
  // A second tap (or the other button) before the dialog has gone would pay again.
  if (!mUnpaid) return;
  mUnpaid = false;
  PanelPopup::Close(*this);
  // The last-online time goes into the record with the coins and both are saved at once: a kill
  // can neither keep the old time (paying again at the next start) nor lose the gain.
  DataManager& dm = App::DataManager();
  {
    DataManager::SaveBatch payment(dm);
    dm.Data().offlineTime = engine::Clock::UtcTicks();
    dm.CoinDirty(mCoin);
  }
  GameCtrl& ctrl = App::GameCtrl();
  if (UIGame* hud = ctrl.uigame.get()) hud->offlineGainUnpaid = false;
  engine::Transform* coinRoot = ctrl.trsCoinRoot.get();
  FarmKit::FlyTag(12, transform()->position(), coinRoot ? coinRoot->position() : engine::Vector3(),
                  FarmKit::tipRoot(), {300, 300, 0}, ctrl.uigame.get());
}

void UIOffline::OnBtnClick(engine::Transform* trsTarget) {
  if (trsTarget == nullptr) return;
  const std::string& name = trsTarget->name();
  if (name == "btnAd" || name == "btnClose") Close();
}
