#pragma once
// Lays a text out in a box: explicit line breaks, wrapping by width (counting code points, CJK
// breaks anywhere, Latin at spaces), nine alignments and <color=...>...</color> rich text.
// Output is runs of one colour on one line, in pixels from the box's top-left corner.
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/font.h"

namespace engine {

enum class TextAnchor {
  UpperLeft, UpperCenter, UpperRight,
  MiddleLeft, MiddleCenter, MiddleRight,
  LowerLeft, LowerCenter, LowerRight,
};

struct TextStyle {
  int pixelSize = 28;
  Color color = Color::white();
  TextAnchor alignment = TextAnchor::UpperLeft;
  bool wrap = true;        // wrap lines wider than the box
  bool richText = true;
  float lineSpacing = 1;
  bool operator==(const TextStyle&) const = default;
};

struct TextRun {
  std::string text;
  Color color = Color::white();
  bool tagged = false;  // the colour came from a <color> tag rather than the text's own
  float x = 0, y = 0, w = 0, h = 0;  // from the box's top-left, y down
};

struct TextLayout {
  std::vector<TextRun> runs;
  float width = 0;   // widest line
  float height = 0;  // all lines
  int lines = 0;
};

TextLayout LayOutText(std::string_view text, const TextStyle& style, float boxWidth, float boxHeight,
                      FontMetrics& metrics);

// The text without its rich-text tags (what a reader sees).
std::string StripRichText(std::string_view text);

// Code points of UTF-8 text; malformed bytes read as U+FFFD.
std::u32string DecodeUtf8(std::string_view text);
void AppendUtf8(std::string& out, char32_t cp);

}  // namespace engine
