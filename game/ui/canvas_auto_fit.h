#pragma once
// Switches the canvas scaler beside it to match the screen's height on screens wider than 9:16,
// the width otherwise; once, before the first frame.
#include "engine/object.h"

class CanvasAutoFit : public engine::ComponentOf<CanvasAutoFit> {
 public:
  void Start() override { Resize(); }
  void Resize();
};
