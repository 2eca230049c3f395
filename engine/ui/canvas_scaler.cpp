/*
 * Works out how many screen pixels one canvas unit covers.
 */
#include "engine/ui/canvas_scaler.h"

#include <cmath>

namespace engine {

float CanvasScaler::ScaleFor(int w, int h) const {
  if (uiScaleMode == ScaleMode::ConstantPixelSize || referenceResolution.x <= 0 || referenceResolution.y <= 0)
    return scaleFactor;
  float logW = std::log2(static_cast<float>(w) / referenceResolution.x);
  float logH = std::log2(static_cast<float>(h) / referenceResolution.y);
  float m = Mathf::Clamp01(matchWidthOrHeight);
  // Opposite stretches cancel in log space: double width and half height at m = 0.5 give exp2(1 -
  // 2 * 0.5) = 1.
  return std::exp2(logW + (logH - logW) * m);
}

}  // namespace engine
