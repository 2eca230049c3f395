/*
 * Turns local rectangles and text runs into screen-space draw items. ScreenFrame splits the
 * combined matrix into origin, scales, angle and mirroring; Quad and TextRun then place an
 * unrotated box and pass the angle with the frame's origin as its centre. The context's tint,
 * alpha and clip go into each item.
 */
#include "engine/render/draw_context.h"

#include <cmath>

namespace engine {

ScreenFrame ScreenFrame::Of(const Affine2& m) {
  ScreenFrame f;
  f.origin = {m.tx, m.ty};
  // The length of a transformed unit axis is its scale: a = 3, b = 4 gives 5.
  f.sx = std::sqrt(m.a * m.a + m.b * m.b);
  f.sy = std::sqrt(m.c * m.c + m.d * m.d);
  f.angle = std::atan2(m.b, m.a) * Mathf::Rad2Deg;
  // Screens run y down: an unmirrored local frame (y up) has a negative determinant there.
  f.mirrored = m.a * m.d - m.b * m.c > 0;
  // Snaps rounding noise to exactly 0.
  if (std::fabs(f.angle) < 1e-4f) f.angle = 0;
  return f;
}

void DrawContext::Quad(const Affine2& localToWorld, const Rect& local, const Sprite* sprite, const UvRect& uv,
                       Color color, float gray, bool flipX, bool flipY) {
  if (local.width <= 0 || local.height <= 0) return;
  ScreenFrame f = ScreenFrame::Of(worldToScreen * localToWorld);
  if (f.sx == 0 || f.sy == 0) return;
  DrawItem it;
  it.sprite = sprite;
  it.uv = uv;
  it.x = f.origin.x + f.sx * local.xMin();
  it.w = f.sx * local.width;
  if (!f.mirrored) {
    // With y running down, the local top edge gives the smallest y: origin 100, scale 2 and yMax
    // 10 give 80.
    it.y = f.origin.y - f.sy * local.yMax();
  } else {
    it.y = f.origin.y + f.sy * local.yMin();
    // Toggling rather than setting lets a caller's own flip cancel the mirroring.
    flipY = !flipY;
  }
  it.h = f.sy * local.height;
  it.angle = f.angle;
  it.cx = f.origin.x;
  it.cy = f.origin.y;
  it.flipX = flipX;
  it.flipY = flipY;
  it.color = Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha);
  it.gray = gray;
  it.clip = clip;
  // Tested after tint and alpha are multiplied in, so either can hide the item.
  if (it.color.a <= 0) return;
  list->Add(std::move(it));
}

void DrawContext::TextRun(const Affine2& localToWorld, float x, float top, float w, float h, const std::string& text,
                          int pixelSize, float pixelsPerUnit, Color color) {
  ScreenFrame f = ScreenFrame::Of(worldToScreen * localToWorld);
  if (f.sx == 0 || f.sy == 0 || pixelsPerUnit <= 0) return;
  DrawItem it;
  it.kind = DrawItem::Kind::Text;
  it.text = text;
  it.pixelSize = pixelSize;
  it.x = f.origin.x + f.sx * x;
  // With origin 100, scale 2, top 10 and h 4, y is 80 unmirrored; mirrored, the lower edge at 6
  // comes first and gives 112.
  it.y = f.mirrored ? f.origin.y + f.sy * (top - h) : f.origin.y - f.sy * top;
  it.w = f.sx * w;
  it.h = f.sy * h;
  // Scale relative to pixelsPerUnit: 2 screen pixels per local unit against 4 gives 0.5.
  it.scaleX = f.sx / pixelsPerUnit;
  it.scaleY = f.sy / pixelsPerUnit;
  it.flipY = f.mirrored;
  it.angle = f.angle;
  it.cx = f.origin.x;
  it.cy = f.origin.y;
  it.color = Color(color.r * tint.r, color.g * tint.g, color.b * tint.b, color.a * tint.a * alpha);
  it.clip = clip;
  if (it.color.a <= 0) return;
  list->Add(std::move(it));
}

}  // namespace engine
