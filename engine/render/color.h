#pragma once
// Colour helpers of the drawing layer on top of engine::Color: the 8-bit channel rounding and
// the colour names rich text accepts.
#include <cstdint>
#include <optional>
#include <string_view>

#include "engine/math.h"

namespace engine {

// One 8-bit channel of a float colour: clamped, nearest.
uint8_t ColorByte(float channel);

inline Color ColorFromBytes(int r, int g, int b, int a = 255) {
  return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
}

// "#rrggbb", "#rrggbbaa" or a colour name as rich text knows them ("red", "orange", "lime"...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
