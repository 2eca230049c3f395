/*
 * Divides the screen width by the height as floats, logs the ratio with both sizes and returns it:
 * 1080 by 1920 gives 0.5625.
 */
#include "game/ui/screen_fit_log.h"

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/log.h"

float LogScreenRatio() {
  float w = static_cast<float>(engine::Screen::width);
  float h = static_cast<float>(engine::Screen::height);
  float a = w / h;
  engine::Log::Info(fmt::format("canvasScaler = {}  screenW = {}   screenH = {}", a, engine::Screen::width,
                                engine::Screen::height));
  return a;
}
