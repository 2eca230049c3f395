#pragma once
// A tappable farm sprite: the speed-up sprite opens the speed-up dialog, the farmer, car and house
// open the estate panel; taps wait while a dialog is open.
#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

class SpriteClick : public engine::ComponentOf<SpriteClick>, public engine::IPointerClickHandler {
 public:
  void OnPointerClick(const engine::PointerEventData& data) override;
};
