#pragma once
// Colours as the game writes them: four floats 0..1 (white opaque by default), with the
// 8-bit form the pixels and the gray-out texts use, and the names rich text accepts.
#include <cstdint>
#include <optional>
#include <string_view>

namespace engine {

struct Color {
  float r = 1, g = 1, b = 1, a = 1;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  static Color FromBytes(int r, int g, int b, int a = 255) {
    return Color(r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f);
  }
  static constexpr Color White() { return Color(1, 1, 1, 1); }
  static constexpr Color Black() { return Color(0, 0, 0, 1); }
  static constexpr Color Clear() { return Color(0, 0, 0, 0); }

  Color operator*(const Color& o) const { return Color(r * o.r, g * o.g, b * o.b, a * o.a); }
  bool operator==(const Color&) const = default;
  Color WithAlpha(float alpha) const { return Color(r, g, b, alpha); }
};

// One 8-bit channel of a float colour: clamped, nearest.
uint8_t ColorByte(float channel);

struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  bool operator==(const Color32&) const = default;
  static Color32 Of(const Color& c) { return {ColorByte(c.r), ColorByte(c.g), ColorByte(c.b), ColorByte(c.a)}; }
};

// "#rrggbb", "#rrggbbaa" or a colour name as rich text knows them ("red", "orange", "lime"...).
std::optional<Color> ParseColor(std::string_view text);

}  // namespace engine
