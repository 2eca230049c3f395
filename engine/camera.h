#pragma once
// The orthographic camera that shows the world: `orthographicSize` is half the visible height
// in world units; the width follows the aspect. Screen points are pixels from the bottom-left.
#include "engine/object.h"

namespace engine {

class Camera : public ComponentOf<Camera> {
 public:
  float orthographicSize = 5;
  Color backgroundColor = Color(0.19f, 0.3f, 0.47f, 1);
  float depth = 0;             // the main camera is the enabled one with the highest depth
  float aspectOverride = 0;    // 0: the screen's width / height

  float aspect() const;
  Vector3 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector3 screen) const;
  // World to screen pixels with y down, as the draw list wants it.
  Affine2 WorldToPixels(int screenWidth, int screenHeight) const;

  // The enabled camera of an active object with the highest depth (first in hierarchy order on
  // a tie); nullptr when there is none.
  static Camera* main();

  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace engine
