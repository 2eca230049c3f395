/*
 * Turns screen points into world points and points of a rectangle by a chain of calls: the
 * containment test asks for a local point, and the local point asks for a world point. A failure
 * at the bottom comes back as false all the way up. The output parameters are written only when
 * the result is true.
 */
#include "engine/ui/rect_transform_utility.h"

#include "engine/camera.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"

namespace engine {

Vector2 RectTransformUtility::WorldToScreenPoint(const Camera* cam, Vector3 world) {
  if (!cam) return {world.x, world.y};
  return cam->WorldToScreenPoint(world);
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(RectTransform* rect, Vector2 screen,
                                                              const Camera* cam, Vector3& world) {
  if (!rect) return false;
  Canvas* canvas = rect->GetComponentInParent<Canvas>(true);
  float z = rect->transform()->position().z;
  if (canvas && canvas->isScreenSpace()) {
    world = canvas->ScreenToWorldPoint(screen);
    world.z = z;
    return true;
  }
  // The passed camera comes first, then the canvas's own, then the main one.
  if (!cam && canvas) cam = canvas->camera();
  if (!cam) cam = Camera::main();
  if (!cam) return false;
  world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  world.z = z;
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen,
                                                              const Camera* cam, Vector2& local) {
  Vector3 world;
  if (!ScreenPointToWorldPointInRectangle(rect, screen, cam, world)) return false;
  local = rect->transform()->InverseTransformPoint(world);
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform* rect, Vector2 screen, const Camera* cam) {
  Vector2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, cam, local)) return false;
  Rect r = rect->rect();
  // Both edges count as inside, so a point on an edge shared by two rectangles hits both.
  return local.x >= r.xMin() && local.x <= r.xMax() && local.y >= r.yMin() && local.y <= r.yMax();
}

}  // namespace engine
