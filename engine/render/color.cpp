/*
 * Converts between float colours, bytes and text. ParseColor turns hex digits or a known name into
 * one packed value with red in the top byte and alpha in the lowest, which FromRgba splits into
 * channels; text it can't read gives nullopt.
 */
#include "engine/render/color.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace engine {

uint8_t ColorByte(float channel) {
  float c = std::clamp(channel, 0.0f, 1.0f);
  // Clamping first keeps the cast in range: 1.2 gives 255. 0.5 gives 127.5, which rounds to 128 in
  // the default rounding mode.
  return static_cast<uint8_t>(std::nearbyint(c * 255.0f));
}

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

struct NamedColor {
  std::string_view name;
  uint32_t rgba;
};

// The names rich text has always accepted.
constexpr NamedColor kNames[] = {
    {"aqua", 0x00ffffff},      {"black", 0x000000ff},     {"blue", 0x0000ffff},
    {"brown", 0xa52a2aff},     {"cyan", 0x00ffffff},      {"darkblue", 0x0000a0ff},
    {"fuchsia", 0xff00ffff},   {"green", 0x008000ff},     {"grey", 0x808080ff},
    {"gray", 0x808080ff},      {"lightblue", 0xadd8e6ff}, {"lime", 0x00ff00ff},
    {"magenta", 0xff00ffff},   {"maroon", 0x800000ff},    {"navy", 0x000080ff},
    {"olive", 0x808000ff},     {"orange", 0xffa500ff},    {"purple", 0x800080ff},
    {"red", 0xff0000ff},       {"silver", 0xc0c0c0ff},    {"teal", 0x008080ff},
    {"white", 0xffffffff},     {"yellow", 0xffff00ff},
};

Color FromRgba(uint32_t v) {
  return ColorFromBytes((v >> 24) & 0xff, (v >> 16) & 0xff, (v >> 8) & 0xff, v & 0xff);
}

}  // namespace

std::optional<Color> ParseColor(std::string_view text) {
  if (!text.empty() && text[0] == '#') {
    std::string_view hex = text.substr(1);
    // Checking the length first means v can't overflow, as eight digits fill exactly 32 bits.
    // Short forms such as "#fff" are rejected.
    if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
    uint32_t v = 0;
    for (char c : hex) {
      int d = HexDigit(c);
      if (d < 0) return std::nullopt;
      v = v * 16 + static_cast<uint32_t>(d);
    }
    // Six digits carry no alpha, so the colour becomes opaque: ff8000 turns into ff8000ff.
    if (hex.size() == 6) v = (v << 8) | 0xff;
    return FromRgba(v);
  }
  std::string lower(text);
  // Names match in any case, so "Red" finds "red". The unsigned char parameter matters because
  // tolower is undefined for negative values.
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  for (const auto& n : kNames)
    if (n.name == lower) return FromRgba(n.rgba);
  return std::nullopt;
}

}  // namespace engine
