#include "app/window_size.h"

#include <SDL.h>

#include <algorithm>

namespace app {

namespace {
constexpr int kTitleBar = 40;  // window decorations above the picture
constexpr int kSideMargin = 16;
constexpr int kSmallestStep = 20;  // 180 x 320
}  // namespace

WindowSize PortraitWindowSize(int usableWidth, int usableHeight) {
  // 9:16 in whole steps of 9 x 16 pixels.
  const int step = std::max(kSmallestStep, std::min((usableHeight - kTitleBar) / 16, (usableWidth - kSideMargin) / 9));
  return {9 * step, 16 * step};
}

WindowSize DefaultWindowSize() {
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0 || usable.w <= 0 || usable.h <= 0) return {540, 960};
  return PortraitWindowSize(usable.w, usable.h);
}

}  // namespace app
