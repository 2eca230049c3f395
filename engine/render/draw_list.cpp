/*
 * Decides whether two draw lists describe the same drawing, comparing the clear colour and then
 * the items pairwise in order, so equal items in another order count as different.
 */
#include "engine/render/draw_list.h"

namespace engine {

namespace {
// Covers every DrawItem field; a new field must be added here too, or differing items would pass
// as equal. Sprites compare by pointer, not content.
bool SameItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.uv.u0 == b.uv.u0 && a.uv.v0 == b.uv.v0 &&
         a.uv.u1 == b.uv.u1 && a.uv.v1 == b.uv.v1 && a.text == b.text && a.pixelSize == b.pixelSize &&
         a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.cx == b.cx && a.cy == b.cy && a.flipX == b.flipX && a.flipY == b.flipY &&
         a.color == b.color && a.gray == b.gray && a.clip == b.clip;
}
}  // namespace

bool SameDrawing(const DrawList& a, const DrawList& b) {
  if (a.items().size() != b.items().size() || !(a.clearColor == b.clearColor)) return false;
  for (size_t i = 0; i < a.items().size(); ++i)
    if (!SameItem(a.items()[i], b.items()[i])) return false;
  return true;
}

}  // namespace engine
