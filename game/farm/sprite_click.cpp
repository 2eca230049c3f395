#include "game/farm/sprite_click.h"

#include "engine/log.h"
#include "game/core/app.h"
#include "game/core/game_ctrl.h"

void SpriteClick::OnPointerClick(const engine::PointerEventData&) {
  if (App::GameCtrl().dialogNums > 0) return;
  const std::string& n = gameObject()->name();
  engine::Log::Info("SpriteClick transform.name = " + n);
  // The speed-up dialog ("btn_adGain") and the estate panel ("skin", "car", "house") come with the
  // reward panels; until then these taps are heard and do nothing.
  if (n == "btn_adGain" || n == "skin" || n == "car" || n == "house") engine::Log::Info("SpriteClick: no panel yet for " + n);
}
