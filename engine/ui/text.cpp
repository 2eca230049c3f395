/*
 * Lays out a text at the pixel size it has on screen and draws its runs in canvas units.
 * DrawGraphic measures the screen scale, gets a layout in pixels from LayoutFor and scales each
 * run back; the preferred sizes lay out at fontSize instead and bypass the cache.
 */
#include "engine/ui/text.h"

#include <cmath>

#include "engine/render/font.h"
#include "engine/ui/rect_transform.h"

namespace engine {

// The reference points into the cache, so a later call with other inputs overwrites what it refers
// to. The cached box starts at -1, so the first real size misses.
const TextLayout& Text::LayoutFor(int pixelSize, float boxW, float boxH) {
  TextStyle style;
  style.pixelSize = pixelSize;
  style.color = Color::white();  // colours of runs are relative; the text's colour multiplies at draw
  style.alignment = alignment;
  style.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  style.richText = supportRichText;
  style.lineSpacing = lineSpacing;
  if (mCachedW != boxW || mCachedH != boxH || !(style == mCachedStyle) || mCachedText != mText) {
    mCached = LayOutText(mText, style, boxW, boxH, Font::Default());
    mCachedText = mText;
    mCachedStyle = style;
    mCachedW = boxW;
    mCachedH = boxH;
  }
  return mCached;
}

float Text::preferredWidth() {
  TextStyle style;
  style.pixelSize = fontSize;
  style.wrap = false;
  style.richText = supportRichText;
  style.lineSpacing = lineSpacing;
  // The huge box leaves alignment and wrapping nothing to act on; only the width is read.
  return LayOutText(mText, style, 1e9f, 0, Font::Default()).width;
}

float Text::preferredHeight() {
  RectTransform* rt = rectTransform();
  TextStyle style;
  style.pixelSize = fontSize;
  style.wrap = horizontalOverflow == HorizontalWrapMode::Wrap;
  style.richText = supportRichText;
  style.lineSpacing = lineSpacing;
  // Wrapping uses the current rectangle's width, so the height is right only once that width is
  // set.
  return LayOutText(mText, style, rt ? rt->rect().width : 1e9f, 0, Font::Default()).height;
}

void Text::DrawGraphic(DrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt || mText.empty() || fontSize <= 0) return;
  Rect r = rt->rect();
  Affine2 m = transform()->localToWorld();
  // Texts render at the pixel size they show at, so they stay sharp on every screen.
  ScreenFrame f = ScreenFrame::Of(ctx.worldToScreen * m);
  float ppu = f.sy > 0 ? f.sy : 1;
  // With fontSize 28 and a scale of 1.5 the layout uses 42 pixels, and a run 63 pixels down lands
  // 42 units below the top.
  int px = std::max(1, static_cast<int>(std::nearbyint(fontSize * ppu)));
  float unitsPerPx = 1.0f / ppu;
  const TextLayout& l = LayoutFor(px, r.width * ppu, r.height * ppu);
  for (const TextRun& run : l.runs) {
    float top = r.yMax() - run.y * unitsPerPx;
    if (verticalOverflow == VerticalWrapMode::Truncate && top - run.h * unitsPerPx < r.yMin() - 0.5f) continue;
    Color tag = run.color;
    if (run.tagged)
      for (const auto& [named, shade] : tagColorShades)
        if (tag.r == named.r && tag.g == named.g && tag.b == named.b) tag = Color(shade.r, shade.g, shade.b, tag.a);
    // A tagged run keeps its own colour and takes only the alpha of the text, so fading the text
    // fades it too.
    Color c = run.tagged ? Color(tag.r, tag.g, tag.b, tag.a * color.a) : color;
    ctx.TextRun(m, r.xMin() + run.x * unitsPerPx, top, run.w * unitsPerPx, run.h * unitsPerPx, run.text, px, ppu, c);
  }
}

}  // namespace engine
