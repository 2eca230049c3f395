/*
 * Gathers the enabled masks from an object up to the root, as one pixel clip for drawing or as a
 * test of a single point. ClipFor intersects the masks' bounds on the screen, while Passes checks
 * the point in each mask's own local space.
 */
#include "engine/ui/rect_mask_2d.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/rect_transform.h"

namespace engine {

ClipRect RectMask2D::ClipFor(const GameObject* go, const Affine2& worldToPixels) {
  ClipRect clip;
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) continue;
    Rect r = rt->rect();
    const Extent2 e = (worldToPixels * t->localToWorld()).Extent(r);
    ClipRect here{static_cast<int>(std::nearbyint(e.x0)), static_cast<int>(std::nearbyint(e.y0)), 0, 0, true};
    // The size is taken between rounded edges, not rounded itself: edges 0.4 and 10.6 become 0 and
    // 11, so w is 11.
    here.w = static_cast<int>(std::nearbyint(e.x1)) - here.x;
    here.h = static_cast<int>(std::nearbyint(e.y1)) - here.y;
    if (!clip.enabled) {
      clip = here;
    } else {
      int nx0 = std::max(clip.x, here.x), ny0 = std::max(clip.y, here.y);
      int nx1 = std::min(clip.x + clip.w, here.x + here.w), ny1 = std::min(clip.y + clip.h, here.y + here.h);
      // Masks that do not overlap leave an empty but enabled clip: spans 0 to 10 and 20 to 30 give
      // width max(0, 10 - 20) = 0. A disabled clip would mean that no mask applies.
      clip = {nx0, ny0, std::max(0, nx1 - nx0), std::max(0, ny1 - ny0), true};
    }
  }
  return clip;
}

bool RectMask2D::Passes(const GameObject* go, Vector2 world) {
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    auto* mask = t->gameObject()->GetComponent<RectMask2D>();
    auto* rt = t->gameObject()->GetComponent<RectTransform>();
    if (!mask || !mask->enabled() || !rt) continue;
    Vector2 local = t->InverseTransformPoint(Vector3(world));
    Rect r = rt->rect();
    if (local.x < r.xMin() || local.x > r.xMax() || local.y < r.yMin() || local.y > r.yMax()) return false;
  }
  return true;
}

}  // namespace engine
