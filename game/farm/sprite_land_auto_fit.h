#pragma once
// Stretches the ground band sideways to the screen's aspect ratio, once, when it comes up.
#include "engine/object.h"

class SpriteLandAutoFit : public engine::ComponentOf<SpriteLandAutoFit> {
 public:
  void Awake() override;
  // The x scale for a screen of that size: 1 at 9:16.
  static float ScaleFor(int width, int height);
};
