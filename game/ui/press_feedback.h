#pragma once
// What a finger on a tappable farm sprite sees: the sprite gives a little (scaled to 94% about its
// pivot) while pressed and comes back on release, as phone players expect. UI buttons darken on
// press instead (engine::Selectable).
#include "engine/math.h"
#include "engine/object.h"
#include "engine/ui/pointer_handlers.h"

class PressFeedback : public engine::ComponentOf<PressFeedback>, public engine::IPointerDownHandler,
                      public engine::IPointerUpHandler {
 public:
  float pressedScale = 0.94f;

  void OnPointerDown(const engine::PointerEventData& data) override;
  void OnPointerUp(const engine::PointerEventData& data) override;
  void OnDisable() override { Release(); }
  bool pressed() const { return mPressed; }

 private:
  void Release();
  bool mPressed = false;
  engine::Vector3 mRestScale;
};
