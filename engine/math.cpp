/*
 * Parses HTML colour text into a Color, reading two hex digits per channel.
 */
#include "engine/math.h"

#include <cstring>

namespace engine {
namespace {
int HexDigit(char ch) {
  if (ch >= '0' && ch <= '9') return ch - '0';
  if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
  if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
  return -1;
}
}  // namespace

bool Color::TryParseHtml(const char* text, Color& out) {
  if (!text) return false;
  if (*text == '#') ++text;
  size_t n = std::strlen(text);
  if (n != 6 && n != 8) return false;
  // Alpha starts at 255, so six digits give an opaque colour: "#FF8000" becomes 255, 128, 0, 255
  // before scaling to floats.
  uint8_t ch[4] = {0, 0, 0, 255};
  for (size_t i = 0; i < n / 2; ++i) {
    int hi = HexDigit(text[2 * i]), lo = HexDigit(text[2 * i + 1]);
    if (hi < 0 || lo < 0) return false;
    ch[i] = static_cast<uint8_t>(hi * 16 + lo);
  }
  out = FromColor32({ch[0], ch[1], ch[2], ch[3]});
  return true;
}

}  // namespace engine
