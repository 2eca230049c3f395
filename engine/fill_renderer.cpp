/*
 * Draws a plain rectangle by letting the draw context place it, then trimming the new draw item to
 * the screen.
 */
#include "engine/fill_renderer.h"

#include <algorithm>

namespace engine {

Rect FillRenderer::WorldBounds() const { return transform()->localToWorld().Bounds(rect); }

void FillRenderer::Draw(DrawContext& ctx) {
  // Quad may add nothing; without this check the trimming would hit an earlier item.
  const size_t before = ctx.list->items().size();
  ctx.Quad(transform()->localToWorld(), rect, nullptr, UvRect(), color, 0);
  if (ctx.list->items().size() == before) return;
  DrawItem& it = ctx.list->items().back();
  // A turned item cannot be cut by moving its edges, so it stays whole.
  if (it.angle != 0 || ctx.screenWidth <= 0 || ctx.screenHeight <= 0) return;
  const float x0 = std::max(it.x, 0.0f), y0 = std::max(it.y, 0.0f);
  const float x1 = std::min(it.x + it.w, static_cast<float>(ctx.screenWidth));
  const float y1 = std::min(it.y + it.h, static_cast<float>(ctx.screenHeight));
  if (x1 <= x0 || y1 <= y0) {
    ctx.list->items().pop_back();
    return;
  }
  it.x = x0;
  it.y = y0;
  it.w = x1 - x0;
  it.h = y1 - y0;
}

}  // namespace engine
