/*
 * Routes a tap by the exact name of the tapped game object, so renaming a sprite in the scene cuts
 * it off from its window; a tap made while GameCtrl counts an open dialog is dropped.
 */
#include "game/farm/sprite_click.h"

#include "engine/log.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"
#include "game/farm/farm_kit.h"
#include "game/panels/ui_estate.h"
#include "game/panels/ui_speed_up.h"

void SpriteClick::OnPointerClick(const engine::PointerEventData&) {
  if (App::GameCtrl().dialogNums > 0) return;
  const std::string& n = gameObject()->name();
  engine::Log::Info("SpriteClick transform.name = " + n);
  if (n == "btn_adGain") {
    if (auto* dialog = FarmKit::GetWindow<UISpeedUp>(true)) dialog->Open();
  } else if (n == "skin" || n == "car" || n == "house") {
    if (auto* panel = FarmKit::GetWindow<UIEstate>(true)) panel->Open();
  }
}
