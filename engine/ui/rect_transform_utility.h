#pragma once
// Conversions between screen points (pixels from the bottom-left), world points and points of a
// UI rectangle. A rectangle of a screen-space canvas maps through its canvas (reference units),
// whatever camera is passed; one of a world-space canvas maps through the camera (or its
// canvas's camera when none is passed).
#include "engine/math.h"

namespace engine {

class Camera;
class RectTransform;

class RectTransformUtility {
 public:
  // Through the camera; a null camera means the point already is in screen pixels.
  static Vector2 WorldToScreenPoint(const Camera* cam, Vector3 world);
  static bool ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen, const Camera* cam,
                                                 Vector3& world);
  static bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, const Camera* cam,
                                                 Vector2& local);
  static bool RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, const Camera* cam = nullptr);
};

}  // namespace engine
