#include "engine/render/text_contrast.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/render/render_backend.h"

namespace engine {

namespace {

float Linear(uint8_t channel) {
  const float c = channel / 255.0f;
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  if (!a.enabled) return b;
  if (!b.enabled) return a;
  ClipRect r;
  r.enabled = true;
  r.x = std::max(a.x, b.x);
  r.y = std::max(a.y, b.y);
  r.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - r.x);
  r.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - r.y);
  return r;
}

// An upright quad cut to its clip, its picture part with it: a large picture (the farm's
// background) then costs the strip's size to draw, not its own. False when nothing is left.
bool CutQuad(DrawItem& it) {
  if (it.kind != DrawItem::Kind::Quad || it.angle != 0 || it.w <= 0 || it.h <= 0) return true;
  const float x0 = std::max(it.x, static_cast<float>(it.clip.x));
  const float y0 = std::max(it.y, static_cast<float>(it.clip.y));
  const float x1 = std::min(it.x + it.w, static_cast<float>(it.clip.x + it.clip.w));
  const float y1 = std::min(it.y + it.h, static_cast<float>(it.clip.y + it.clip.h));
  if (x1 <= x0 || y1 <= y0) return false;
  float fx0 = (x0 - it.x) / it.w, fx1 = (x1 - it.x) / it.w;
  float fy0 = (y0 - it.y) / it.h, fy1 = (y1 - it.y) / it.h;
  if (it.flipX) std::tie(fx0, fx1) = std::pair(1 - fx1, 1 - fx0);
  if (it.flipY) std::tie(fy0, fy1) = std::pair(1 - fy1, 1 - fy0);
  const UvRect uv = it.uv;
  it.uv.u0 = uv.u0 + fx0 * (uv.u1 - uv.u0);
  it.uv.u1 = uv.u0 + fx1 * (uv.u1 - uv.u0);
  it.uv.v0 = uv.v0 + fy0 * (uv.v1 - uv.v0);
  it.uv.v1 = uv.v0 + fy1 * (uv.v1 - uv.v0);
  it.x = x0;
  it.y = y0;
  it.w = x1 - x0;
  it.h = y1 - y0;
  return true;
}

// The items [0, end) cut to `box` and moved up by `top`: the strip of the screen from `top` on.
DrawList CutTo(const DrawList& list, size_t end, const ClipRect& box, int top) {
  DrawList cut;
  cut.clearColor = list.clearColor;
  for (size_t i = 0; i < end && i < list.items().size(); ++i) {
    DrawItem it = list.items()[i];
    it.clip = Intersect(it.clip, box);
    if (it.clip.w <= 0 || it.clip.h <= 0) continue;
    if (!CutQuad(it)) continue;
    it.y -= static_cast<float>(top);
    it.cy -= static_cast<float>(top);
    it.clip.y -= top;
    cut.Add(std::move(it));
  }
  return cut;
}

bool Near(Color32 a, Color32 b) {
  return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) <= 12;
}

}  // namespace

float RelativeLuminance(Color32 c) { return 0.2126f * Linear(c.r) + 0.7152f * Linear(c.g) + 0.0722f * Linear(c.b); }

float ContrastRatio(Color32 a, Color32 b) {
  float la = RelativeLuminance(a), lb = RelativeLuminance(b);
  if (la < lb) std::swap(la, lb);
  return (la + 0.05f) / (lb + 0.05f);
}

std::vector<TextContrast> MeasureTextContrast(const DrawList& list, int width, int height, RenderBackend& strip) {
  std::vector<TextContrast> out;
  RenderBackend* backend = &strip;
  const int stripHeight = strip.height();
  const float artScale = ReferenceArtScale(width, height);
  const size_t count = list.items().size();
  for (size_t i = 0; i < count; ++i) {
    const DrawItem& it = list.items()[i];
    if (it.kind != DrawItem::Kind::Text || it.text.empty()) continue;
    TextContrast m;
    m.text = it.text;
    m.x = it.x;
    m.y = it.y;
    m.w = it.w;
    m.h = it.h;
    m.referenceSize = static_cast<float>(it.pixelSize) * it.scaleY / artScale;
    m.needed = m.referenceSize >= TextContrast::kLargeSize - 0.5f ? TextContrast::kNeededLarge : TextContrast::kNeeded;
    ClipRect box;
    box.enabled = true;
    box.x = std::max(0, static_cast<int>(std::floor(it.x)));
    box.y = std::max(0, static_cast<int>(std::floor(it.y)));
    box.w = std::min(width, static_cast<int>(std::ceil(it.x + it.w))) - box.x;
    box.h = std::min(height, static_cast<int>(std::ceil(it.y + it.h))) - box.y;
    box = Intersect(box, it.clip);
    box.h = std::min(box.h, stripHeight);
    if (box.w <= 0 || box.h <= 0 || it.color.a < 0.95f) {
      m.hidden = true;
      out.push_back(m);
      continue;
    }
    // Behind the text, the text on it, and the whole frame there: the letters are the pixels the
    // text changed, and they are seen where the whole frame still shows them.
    backend->Draw(CutTo(list, i, box, box.y));
    const PixelImage behind = backend->ReadPixels();
    backend->Draw(CutTo(list, i + 1, box, box.y));
    const PixelImage with = backend->ReadPixels();
    backend->Draw(CutTo(list, count, box, box.y));
    const PixelImage frame = backend->ReadPixels();
    int letters = 0, seen = 0;
    std::vector<float> ratios;
    const Color32 ink = it.color.ToColor32();
    for (int y = 0; y < box.h; ++y)
      for (int x = box.x; x < box.x + box.w; ++x) {
        const Color32 b = behind.At(x, y);
        ratios.push_back(ContrastRatio(ink, b));
        if (Near(b, with.At(x, y))) continue;
        ++letters;
        if (Near(with.At(x, y), frame.At(x, y))) ++seen;
      }
    m.hidden = letters == 0 || seen * 2 < letters;
    // Three quarters of the background reach the ratio: a stray dark outline beside the letters
    // does not decide it, a background that is mostly too close does.
    std::sort(ratios.begin(), ratios.end());
    m.ratio = ratios.empty() ? 0 : ratios[ratios.size() / 4];
    out.push_back(m);
  }
  return out;
}

}  // namespace engine
