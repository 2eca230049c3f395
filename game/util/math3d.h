#pragma once
// Points, lines and segments in 2D and 3D; angles in degrees.
#include "engine/math.h"

namespace KivUtils {

class Math3d {
 public:
  using Vector2 = engine::Vector2;
  using Vector3 = engine::Vector3;

  // The square [-1, 1]^2 onto the unit disc.
  static Vector2 SquareToCircle(Vector2 input);
  // `position` turned by `angle` about `axis` through `center`.
  static Vector3 RotateRound(Vector3 position, Vector3 center, Vector3 axis, float angle);
  // Whether the segments a1-a2 and b1-b2 cross (parallel ones never do).
  static bool IsLineLineIntersection(Vector2 a1, Vector2 a2, Vector2 b1, Vector2 b2);
  // Where two segments cross (x, y only), or the zero vector: also for none.
  static Vector3 LineLineIntersectionPoint(Vector3 lineAStart, Vector3 lineAEnd, Vector3 lineBStart,
                                           Vector3 lineBEnd);
  static bool IsInsideLine(Vector3 start, Vector3 end, float x, float y);
  static bool IsInsideLine(Vector3 p, Vector3 start, Vector3 end);
  // The foot of the perpendicular from `point` on the line through the two path points.
  static Vector3 GetNormalPointOnLine(Vector3 point, Vector3 pathStart, Vector3 pathEnd);
  // `lineVec` is of unit length.
  static Vector3 ProjectPointOnLine(Vector3 linePoint, Vector3 lineVec, Vector3 point);
  // 0 on the segment, 1 before its first end, 2 beyond its second.
  static int PointOnWhichSideOfLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point);
  static Vector3 ProjectPointOnLineSegment(Vector3 linePoint1, Vector3 linePoint2, Vector3 point);
};

}  // namespace KivUtils
