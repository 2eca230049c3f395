#include "game/ui/camera_auto_fit.h"

#include "engine/camera.h"
#include "game/ui/screen_fit_log.h"

void CameraAutoFit::Resize() {
  float a = LogScreenRatio();
  auto* camera = GetComponent<engine::Camera>();
  // 9:16 and wider screens keep the scene's own size; taller ones see 7.2 units across.
  if (camera && a < 0.5625f) camera->orthographicSize = 3.6f / a;
}
