/*
 * Chooses the scaler's matching axis from the screen ratio; exactly 0.5625 (9/16) matches the
 * width.
 */
#include "game/ui/canvas_auto_fit.h"

#include "engine/ui/canvas_scaler.h"
#include "game/ui/screen_fit_log.h"

void CanvasAutoFit::Resize() {
  float a = LogScreenRatio();
  if (auto* scaler = GetComponent<engine::CanvasScaler>()) scaler->matchWidthOrHeight = a > 0.5625f ? 1.0f : 0.0f;
}
