/*
 * Widens the object on x by how far the screen's aspect ratio is from 9:16, whichever way it
 * differs.
 */
#include "game/farm/sprite_land_auto_fit.h"

#include <string>

#include "engine/application.h"
#include "engine/log.h"

// The ratio r is at least 1 either way: 1080 x 2400 gives a = 0.45, r = 1.25 and a scale of 19.
float SpriteLandAutoFit::ScaleFor(int width, int height) {
  const float a = static_cast<float>(width) / static_cast<float>(height);
  const float r = a < 0.5625f ? 0.5625f / a : a / 0.5625f;
  return (r - 1) * 360 / 5 + 1;
}

void SpriteLandAutoFit::Awake() {
  const int w = engine::Screen::width;
  const int h = engine::Screen::height;
  const float a = static_cast<float>(w) / static_cast<float>(h);
  engine::Log::Info("canvasScaler = " + std::to_string(a) + "  screenW = " + std::to_string(w) +
                    "   screenH = " + std::to_string(h));
  transform()->SetLocalScale({ScaleFor(w, h), 1, 1});
}
