#pragma once
// A UI text in the game's font: size in canvas units, colour, nine alignments, wrapping inside
// the rectangle or overflowing it, explicit line breaks and <color=...> rich text. Layout is
// kept until the text, its style or its on-screen size changes.
#include <string>
#include <utility>
#include <vector>

#include "engine/render/text_layout.h"
#include "engine/ui/graphic.h"

namespace engine {

class Text : public ComponentOf<Text, Graphic> {
 public:
  enum class HorizontalWrapMode { Wrap, Overflow };
  enum class VerticalWrapMode { Truncate, Overflow };

  int fontSize = 28;
  TextAnchor alignment = TextAnchor::UpperLeft;
  HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
  VerticalWrapMode verticalOverflow = VerticalWrapMode::Overflow;
  bool supportRichText = true;
  float lineSpacing = 1;
  // Readable shades for the colours rich text names on this text's background: a run tagged
  // with the first colour draws in the second (the task bar's "<color=red>" on dark brown).
  std::vector<std::pair<Color, Color>> tagColorShades;

  const std::string& text() const { return mText; }
  void SetText(std::string value) { mText = std::move(value); }

  // Size of the laid-out text in canvas units (no wrapping for the width).
  float preferredWidth();
  float preferredHeight();

  void DrawGraphic(DrawContext& ctx) override;

 private:
  const TextLayout& LayoutFor(int pixelSize, float boxW, float boxH);
  std::string mText;
  // Cache of the last layout (copied templates simply lay out again).
  std::string mCachedText;
  TextStyle mCachedStyle;
  float mCachedW = -1, mCachedH = -1;
  TextLayout mCached;
};

}  // namespace engine
