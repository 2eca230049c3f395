/*
 * Stretches one axis only, so neither scale drops below 1: ratio 0.45 gives y = 1.25.
 */
#include "game/ui/sprite_auto_fit.h"

#include "game/ui/screen_fit_log.h"

void SpriteAutoFIt::Resize() {
  float a = LogScreenRatio();
  if (a < 0.5625f)
    transform()->SetLocalScale({1, 0.5625f / a, 1});
  else
    transform()->SetLocalScale({a / 0.5625f, 1, 1});
}
