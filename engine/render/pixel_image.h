#pragma once
// A picture read back from a backend: 8-bit RGBA pixels, row by row from the top-left.
#include <string>
#include <vector>

#include "engine/render/color.h"

namespace engine {

struct PixelImage {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
  Color32 At(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  bool empty() const { return pixels.empty(); }
};

}  // namespace engine
