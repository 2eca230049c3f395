#include "engine/sprite_renderer.h"

namespace engine {

Rect SpriteRenderer::LocalRect() const {
  if (!sprite) return Rect();
  float w = sprite->width / kPixelsPerUnit, h = sprite->height / kPixelsPerUnit;
  return Rect(-sprite->pivotX * w, -sprite->pivotY * h, w, h);
}

Rect SpriteRenderer::WorldBounds() const {
  return transform()->localToWorld().Bounds(LocalRect());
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
