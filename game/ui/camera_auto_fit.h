#pragma once
// Widens the orthographic camera beside it on screens taller than 9:16, once, when it comes up.
#include "engine/object.h"

class CameraAutoFit : public engine::ComponentOf<CameraAutoFit> {
 public:
  void Awake() override { Resize(); }
  void Resize();
};
