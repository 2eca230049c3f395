/*
 * Stateless geometry on points, lines and segments: mapping, rotating, crossing and projecting.
 * The crossing-point and segment-projection methods work in two stages, first solving for the
 * infinite line and then limiting the answer to the segment through a helper. Those helpers, the
 * IsInsideLine pair and PointOnWhichSideOfLineSegment, check only extent or distance, so they rely
 * on a point that already lies on the line. Parallel lines, a zero axis and a zero-length path
 * return early, ahead of the divisions they would break.
 */
#include "game/util/math3d.h"

#include <algorithm>
#include <cmath>

namespace KivUtils {

using engine::Vector2;
using engine::Vector3;

// Each axis shrinks by the other one's size, so the corner (1, 1) lands on the rim at about
// (0.707, 0.707) while (1, 0) stays put.
Vector2 Math3d::SquareToCircle(Vector2 input) {
  return {input.x * std::sqrt(1 - input.y * input.y / 2), input.y * std::sqrt(1 - input.x * input.x / 2)};
}

Vector3 Math3d::RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle) {
  // Rodrigues' rotation of the offset about the unit axis.
  const Vector3 v = position - center;
  const float len = axis.magnitude();
  if (len == 0) return position;
  const Vector3 k = axis / len;
  const float rad = angle * engine::Mathf::Deg2Rad;
  const float c = std::cos(rad), s = std::sin(rad);
  const Vector3 turned = v * c + Vector3::Cross(k, v) * s + k * (Vector3::Dot(k, v) * (1 - c));
  return center + turned;
}

bool Math3d::IsLineLineIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2) {
  const float d = (a2.x - a1.x) * (b2.y - b1.y) - (a2.y - a1.y) * (b2.x - b1.x);
  if (d == 0) return false;
  // u is the position along b and t along a, as fractions from 0 to 1; the inclusive test below
  // makes touching ends count as a crossing.
  const float u = ((a2.x - a1.x) * (a1.y - b1.y) - (a2.y - a1.y) * (a1.x - b1.x)) / d;
  const float t = ((a1.y - b1.y) * (b2.x - b1.x) - (a1.x - b1.x) * (b2.y - b1.y)) / d;
  return u >= 0 && u <= 1 && t >= 0 && t <= 1;
}

bool Math3d::IsInsideLine(Vector3 start, Vector3 end, float x, float y) {
  return x >= std::min(start.x, end.x) && x <= std::max(start.x, end.x) && y >= std::min(start.y, end.y) &&
         y <= std::max(start.y, end.y);
}

bool Math3d::IsInsideLine(Vector3 p, Vector3 start, Vector3 end) {
  return IsInsideLine(start, end, p.x, p.y) && p.z >= std::min(start.z, end.z) && p.z <= std::max(start.z, end.z);
}

Vector3 Math3d::LineLineIntersectionPoint(Vector3 a0, Vector3 a1, Vector3 b0, Vector3 b1) {
  const bool aVertical = a0.x == a1.x, bVertical = b0.x == b1.x;
  const bool aHorizontal = a0.y == a1.y, bHorizontal = b0.y == b1.y;
  if ((aVertical && bVertical) || (aHorizontal && bHorizontal)) return Vector3::zero();
  float x = 0, y = 0;
  // A vertical line has no slope, so its x is fixed and only the other line's equation is used.
  if (aVertical) {
    const float mb = (b1.y - b0.y) / (b1.x - b0.x);
    x = a0.x;
    y = mb * (x - b0.x) + b0.y;
  } else if (bVertical) {
    const float ma = (a1.y - a0.y) / (a1.x - a0.x);
    x = b0.x;
    y = ma * (x - a0.x) + a0.y;
  } else {
    const float ma = (a1.y - a0.y) / (a1.x - a0.x);
    const float mb = (b1.y - b0.y) / (b1.x - b0.x);
    if (ma == mb) return Vector3::zero();  // parallel slanted lines never cross
    const float ca = a0.y - ma * a0.x;
    const float cb = b0.y - mb * b0.x;
    // For (0,0)-(4,4) and (0,4)-(4,0) the slopes are 1 and -1 and the intercepts 0 and 4, giving x
    // = 2 and y = 2.
    x = (cb - ca) / (ma - mb);
    y = mb * x + cb;
  }
  if (IsInsideLine(a0, a1, x, y) && IsInsideLine(b0, b1, x, y)) return {x, y, 0};
  return Vector3::zero();
}

Vector3 Math3d::GetNormalPointOnLine(Vector3 point, Vector3 pathStart, Vector3 pathEnd) {
  const Vector3 dir = pathEnd - pathStart;
  const float len2 = Vector3::Dot(dir, dir);
  if (len2 == 0) return pathStart;
  // Dividing by the squared length replaces normalising dir. The factor is not clamped, so the
  // foot may lie outside the two path points.
  return pathStart + dir * (Vector3::Dot(point - pathStart, dir) / len2);
}

Vector3 Math3d::ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point) {
  return linePoint + lineVec * Vector3::Dot(point - linePoint, lineVec);
}

int Math3d::PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
  const Vector3 v = linePoint2 - linePoint1;
  const Vector3 w = point - linePoint1;
  // A point exactly at linePoint1 has a zero dot product and gives 1, which the segment projection
  // turns into that same point.
  if (Vector3::Dot(w, v) > 0) return w.magnitude() <= v.magnitude() ? 0 : 2;
  return 1;
}

Vector3 Math3d::ProjectPointOnLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point) {
  const Vector3 dir = (linePoint2 - linePoint1).normalized();
  const Vector3 projected = ProjectPointOnLine(linePoint1, dir, point);
  switch (PointOnWhichSideOfLineSegment(linePoint1, linePoint2, projected)) {
    case 0: return projected;
    case 1: return linePoint1;
    default: return linePoint2;
  }
}

}  // namespace KivUtils
