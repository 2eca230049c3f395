#pragma once
// An oscillator on a position axis, the scale (uniform or one axis) or one Euler angle of the local
// transform. A position or angle moved by someone else is followed: the wave swings about the new
// place.
#include "game/ui/sine_base.h"

class BhvSine : public engine::ComponentOf<BhvSine, SineBase> {
 public:
  enum class Movement {
    horizontal = 0, vertical = 1, depth = 2, scale = 3, scaleX = 4, scaleY = 5, scaleZ = 6,
    eulerX = 7, eulerY = 8, eulerZ = 9, value = 10,
  };
  Movement movement = Movement::horizontal;

  void Awake() override { Init(); }
  void SetMovement(Movement m) {
    movement = m;
    AfterInit();
  }

  using SineBase::UpdateFromPhase;

 protected:
  void AfterInit() override;
  void UpdateFromPhase(float v) override;
};
