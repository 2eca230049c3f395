/*
 * Offers the advert speed-up: the texts are filled once from the config at Start, and the advert
 * button names the reward in a global, announces the advert and closes the dialog. The growing
 * time itself is not changed here.
 */
#include "game/panels/ui_speed_up.h"

#include <fmt/format.h>

#include "engine/ease.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/events/global_event.h"
#include "game/farm/farm_kit.h"
#include "game/ui/amn_common.h"
#include "game/panels/panel_popup.h"

using KivEvents::GlobalEvent;
using KivEvents::GlobalEvents;

void UISpeedUp::RemapReferences(engine::ReferenceRemapper& r) {
  r(txtDesc);
  r(txtTime);
  r(imgBtnClose);
}

void UISpeedUp::Start() {
  GameCtrl::AddBtnListener(transform());
  const int32_t seconds = App::ConfigManager().csvConfig.adReduceTime;
  if (txtDesc) txtDesc->SetText(fmt::format("种地不要慌，科技来帮忙，强力加速剂可加速植物生长{0}秒", seconds));
  if (txtTime) txtTime->SetText(fmt::format("-{0}秒", seconds));
}

void UISpeedUp::Open() {
  // Without this reset the dialog would ignore every tap after its first close.
  mClosing = false;
  if (imgBtnClose)
    StartRoutine(
        AmnCommon::Instance().FadeImageWithActive(imgBtnClose, 0, 1, 0.5f, engine::Ease::InOutSine, 2));
  PanelPopup::Open(*this);
}

void UISpeedUp::Close() {
  if (mClosing) return;
  mClosing = true;
  PanelPopup::Close(*this);
}

void UISpeedUp::BtnAd() {
  // Set before the dispatch, so that ADShow listeners can tell which reward is asked for.
  App::adType = E_ADType::RiceTimeReduce;
  GlobalEvent::Dispatcher(GlobalEvents::ADShow);
  Close();
}

void UISpeedUp::OnBtnClick(engine::Transform* trsTarget) {
  // BtnAd has no guard of its own; this test is what stops a second tap from announcing the advert
  // again.
  if (trsTarget == nullptr || mClosing) return;
  const std::string& name = trsTarget->name();
  if (name == "btnAd") {
    BtnAd();
    FarmKit::PlaySound("upgrade_1");
  } else if (name == "btnClose") {
    Close();
    FarmKit::PlaySound("click");
  }
}
