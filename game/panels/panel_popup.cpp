/*
 * Brackets a pop-up's life around the shared counter dialogNums: Open adds one and the callback
 * built in Close takes it off, so each Open needs exactly one Close.
 */
#include "game/panels/panel_popup.h"

#include <utility>

#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/ui/ui_alert_open.h"

void PanelPopup::Open(engine::Component& panel, Touch touch) {
  if (touch == Touch::Lock) FarmKit::LockUserTouch(0.5f);
  if (auto* pop = panel.GetComponent<UIAlertOpen>()) pop->Open(E_AlertOpenType::Scale);
  App::GameCtrl().dialogNums += 1;
}

void PanelPopup::Close(engine::Component& panel, Touch touch, std::function<void()> afterCountDown) {
  if (touch == Touch::Lock) FarmKit::LockUserTouch(0.5f);
  // Held as a Ref because the callback may run after the animation, when the panel may be gone.
  engine::Ref<engine::GameObject> self = panel.gameObject();
  auto done = [self, then = std::move(afterCountDown)] {
    App::GameCtrl().dialogNums -= 1;
    if (then) then();
    if (self) self->SetActive(false);
  };
  if (auto* pop = panel.GetComponent<UIAlertOpen>())
    pop->Close(done);
  else
    done();
}
