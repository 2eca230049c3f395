/*
 * Looks up a graphic's rectangle and canvas, adds the rectangle if it is missing, and tests points
 * against it.
 */
#include "engine/ui/graphic.h"

#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return GetComponentInParent<Canvas>(true); }

void Graphic::Awake() {
  if (!rectTransform()) gameObject()->AddComponent<RectTransform>();
}

bool Graphic::Raycast(Vector2 world) const {
  RectTransform* rt = rectTransform();
  if (!rt) return false;
  // Testing in local space keeps the hit area right for turned or scaled graphics; points on the
  // edge count as hits.
  Vector2 local = transform()->InverseTransformPoint(Vector3(world));
  Rect r = rt->rect();
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
