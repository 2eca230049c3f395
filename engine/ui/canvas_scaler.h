#pragma once
// How a screen-space canvas scales to the screen: constant pixels, or scaled from a reference
// resolution matching the width (0), the height (1) or between them (in log space).
#include "engine/object.h"

namespace engine {

class CanvasScaler : public ComponentOf<CanvasScaler> {
 public:
  enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };
  ScaleMode uiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vector2 referenceResolution{720, 1280};
  float matchWidthOrHeight = 0;
  float scaleFactor = 1;  // ConstantPixelSize only

  float ScaleFor(int screenWidth, int screenHeight) const;
};

}  // namespace engine
