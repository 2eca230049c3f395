#pragma once
// Rotations as unit quaternions, for code that turns about one axis on top of a given rotation.
// Euler angles in degrees, applied z first, then x, then y (the order the transform's angles mean).
#include <cmath>

#include "engine/math.h"

namespace engine {

struct Quaternion {
  float x = 0, y = 0, z = 0, w = 1;

  static Quaternion identity() { return {}; }
  static Quaternion AngleAxis(float degrees, Vector3 axis) {
    const Vector3 n = axis.normalized();
    const float h = degrees * Mathf::Deg2Rad * 0.5f;
    const float s = std::sin(h);
    return {n.x * s, n.y * s, n.z * s, std::cos(h)};
  }
  static Quaternion Euler(Vector3 e) {
    return AngleAxis(e.y, {0, 1, 0}) * AngleAxis(e.x, {1, 0, 0}) * AngleAxis(e.z, {0, 0, 1});
  }
  Quaternion operator*(const Quaternion& q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vector3 operator*(Vector3 v) const {
    const Vector3 u(x, y, z);
    const Vector3 t = Vector3::Cross(u, v) * 2.0f;
    return v + t * w + Vector3::Cross(u, t);
  }
  // Back to angles in [0, 360) in the same order.
  Vector3 eulerAngles() const {
    const float sinX = 2 * (w * x - y * z);
    float ex, ey, ez;
    if (std::fabs(sinX) >= 0.99999f) {  // looking straight up or down: y and z turn alike
      ex = std::copysign(90.0f, sinX);
      ey = std::atan2(2 * (w * y - x * z), 1 - 2 * (y * y + z * z)) * Mathf::Rad2Deg;
      ez = 0;
    } else {
      ex = std::asin(sinX) * Mathf::Rad2Deg;
      ey = std::atan2(2 * (w * y + x * z), 1 - 2 * (x * x + y * y)) * Mathf::Rad2Deg;
      ez = std::atan2(2 * (w * z + x * y), 1 - 2 * (x * x + z * z)) * Mathf::Rad2Deg;
    }
    auto wrap = [](float a) { return a < 0 ? a + 360.0f : a; };
    return {wrap(ex), wrap(ey), wrap(ez)};
  }
};

}  // namespace engine
