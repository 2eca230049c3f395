/*
 * Takes the smaller axis ratio: 1440x1920 gives min(2, 1.5) = 1.5.
 */
#include "engine/render/render_backend.h"

#include <algorithm>

namespace engine {

float ReferenceArtScale(int screenWidth, int screenHeight) {
  return std::min(screenWidth / 720.0f, screenHeight / 1280.0f);
}

}  // namespace engine
