#pragma once
// An oscillator that turns the object about one axis on top of the rotation it had at start.
#include "engine/quaternion.h"
#include "game/ui/sine_base.h"

class BhvSineRotate : public engine::ComponentOf<BhvSineRotate, SineBase> {
 public:
  enum class Axis { X = 0, Y = 1, Z = 2 };
  Axis rotateAxis = Axis::Z;
  engine::Quaternion _saveRotation;

  void Awake() override { Init(); }
  // Takes the current local rotation as the one to swing about.
  void ResetState();

  using SineBase::UpdateFromPhase;

 protected:
  void AfterInit() override { ResetState(); }
  void UpdateFromPhase(float v) override;
};
