#include "engine/sprite_renderer.h"

#include <algorithm>

namespace engine {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return Rect();
  float w = sprite->width / kPixelsPerUnit, h = sprite->height / kPixelsPerUnit;
  return Rect(-sprite->pivotX * w, -sprite->pivotY * h, w, h);
}

Rect SpriteRenderer::WorldBounds() const {
  Rect r = LocalRect();
  Affine2 m = transform()->localToWorld();
  Vector2 c[4] = {m.Apply({r.xMin(), r.yMin()}), m.Apply({r.xMax(), r.yMin()}), m.Apply({r.xMin(), r.yMax()}),
                  m.Apply({r.xMax(), r.yMax()})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const auto& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return Rect(x0, y0, x1 - x0, y1 - y0);
}

void SpriteRenderer::Draw(DrawContext& ctx) {
  if (!sprite) return;
  Rect r = LocalRect();
  // Flips mirror about the pivot, as the frame would if its scale were negated.
  if (flipX) r.x = -r.xMax();
  if (flipY) r.y = -r.yMax();
  ctx.Quad(transform()->localToWorld(), r, sprite, UvRect(), color, material ? material->grayRatio() : 0, flipX,
           flipY);
}

}  // namespace engine
