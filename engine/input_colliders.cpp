/*
 * Answers two questions about 2D shapes: whether a world point lies on one, and which world point
 * a tap can aim at to hit it. OverlapPoint takes the point into the object's local space and
 * subtracts the offset, so the ContainsLocal overrides test around their own origin. LocalBounds
 * has the offset added already, and the InsidePoint methods go back from local to world.
 */
#include "engine/input_colliders.h"

#include <algorithm>
#include <cmath>

namespace engine {

bool Collider2D::OverlapPoint(Vector2 world) const {
  Vector2 local = transform()->InverseTransformPoint(Vector3(world));
  return ContainsLocal(local - offset);
}

Vector2 Collider2D::InsidePoint() const {
  return transform()->TransformPoint(Vector3(LocalBounds().center()));
}

Rect BoxCollider2D::LocalBounds() const {
  return Rect(offset.x - size.x / 2, offset.y - size.y / 2, size.x, size.y);
}

bool BoxCollider2D::ContainsLocal(Vector2 p) const {
  return std::fabs(p.x) <= size.x / 2 && std::fabs(p.y) <= size.y / 2;
}

Rect CircleCollider2D::LocalBounds() const {
  return Rect(offset.x - radius, offset.y - radius, 2 * radius, 2 * radius);
}

bool CircleCollider2D::ContainsLocal(Vector2 p) const { return p.sqrMagnitude() <= radius * radius; }

Rect PolygonCollider2D::LocalBounds() const {
  if (points.empty()) return Rect();
  Extent2 e;
  for (const auto& p : points) e.Add(p);
  return Rect(e.x0 + offset.x, e.y0 + offset.y, e.x1 - e.x0, e.y1 - e.y0);
}

bool PolygonCollider2D::ContainsLocal(Vector2 p) const {
  // Even-odd crossings: a point exactly on an edge may go either way.
  bool inside = false;
  size_t n = points.size();
  // j trails i by one and starts at the last point, so the closing edge is tested too; with no
  // points the loop does not run and the result is false.
  for (size_t i = 0, j = n - 1; i < n; j = i++) {
    const Vector2& a = points[i];
    const Vector2& b = points[j];
    if ((a.y > p.y) != (b.y > p.y) && p.x < (b.x - a.x) * (p.y - a.y) / (b.y - a.y) + a.x) inside = !inside;
  }
  return inside;
}

Vector2 PolygonCollider2D::InsidePoint() const {
  Rect b = LocalBounds();
  Vector2 c = b.center() - offset;
  if (ContainsLocal(c)) return transform()->TransformPoint(Vector3(c + offset));
  // A concave outline: scan the middle row for the widest inside run and take its middle.
  for (int row = 0; row < 16; ++row) {
    // Rows step out from the middle by sixteenths of the height: rows 0 and 1 are both at 0.5, row
    // 2 at 0.4375, row 3 at 0.5625, up to 0.9375 for row 15.
    float y = b.y - offset.y + b.height * (0.5f + ((row % 2) ? 1 : -1) * (row / 2) / 16.0f);
    float bestStart = 0, bestLen = 0, start = 0;
    bool in = false;
    for (int k = 0; k <= 64; ++k) {
      float x = b.x - offset.x + b.width * k / 64.0f;
      // Step 64 counts as outside, so a run that reaches the right edge is closed and measured.
      bool now = k < 64 && ContainsLocal({x, y});
      if (now && !in) start = x;
      if (!now && in && x - start > bestLen) {
        bestLen = x - start;
        bestStart = start;
      }
      in = now;
    }
    if (bestLen > 0) return transform()->TransformPoint(Vector3(Vector2(bestStart + bestLen / 2, y) + offset));
  }
  return transform()->TransformPoint(Vector3(b.center()));
}

}  // namespace engine
