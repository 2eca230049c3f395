/*
 * Swings one part of the local transform about a resting value. AfterInit reads that value from
 * the transform; UpdateFromPhase adds the wave and writes the sum back. Movement's numbers matter,
 * since subtraction turns them into axis numbers.
 */
#include "game/ui/bhv_sine.h"

#include <cmath>

#include "engine/log.h"

namespace {
// Returns a reference into the caller's copy, so a write reaches the transform only through the
// setter that follows.
float& Axis(engine::Vector3& v, int axis) { return axis == 0 ? v.x : (axis == 1 ? v.y : v.z); }
}  // namespace

void BhvSine::AfterInit() {
  engine::Transform* t = transform();
  engine::Vector3 p = t->localPosition(), s = t->localScale(), e = t->localEulerAngles();
  switch (movement) {
    case Movement::horizontal: initialValue = p.x; break;
    case Movement::vertical: initialValue = p.y; break;
    case Movement::depth: initialValue = p.z; break;
    case Movement::scale:
    case Movement::scaleX: initialValue = s.x; break;
    case Movement::scaleY: initialValue = s.y; break;
    case Movement::scaleZ: initialValue = s.z; break;
    case Movement::eulerX: initialValue = e.x; break;
    case Movement::eulerY: initialValue = e.y; break;
    case Movement::eulerZ: initialValue = e.z; break;
    // Moves nothing; the wave is only stored in the base's value field.
    case Movement::value: initialValue = 0; break;
    default: engine::Log::Warning("Invalid sin movement type"); break;
  }
  lastKnownValue = initialValue;
  lastKnownValue2 = initialValue2;
}

void BhvSine::UpdateFromPhase(float v) {
  engine::Transform* t = transform();
  const int m = static_cast<int>(movement);
  if (m >= 0 && m <= 2) {
    engine::Vector3 p = t->localPosition();
    float& axis = Axis(p, m);
    // With a rest of 10 and 12 last written, an axis found at 15 shifts the rest to 13.
    if (axis != lastKnownValue) initialValue += axis - lastKnownValue;  // someone else moved it
    axis = initialValue + v;
    t->SetLocalPosition(p);
    lastKnownValue = Axis(p, m);
  } else if (movement == Movement::scale) {
    // Outside scale changes are not followed: all three axes are overwritten from the x scale read
    // in AfterInit.
    const float s = initialValue + v;
    t->SetLocalScale({s, s, s});
  } else if (m >= 4 && m <= 6) {
    engine::Vector3 s = t->localScale();
    Axis(s, m - 4) = initialValue + v;
    t->SetLocalScale(s);
  } else if (m >= 7 && m <= 9) {
    engine::Vector3 e = t->localEulerAngles();
    float& axis = Axis(e, m - 7);
    if (axis != lastKnownValue) initialValue += axis - lastKnownValue;
    float written = initialValue + v;
    if (movement == Movement::eulerX) {  // kept within -90..90
      written = std::fmod(written, 180.0f);
      if (written > 90) written -= 180;
      else if (written < -90) written += 180;
    }
    axis = written;
    t->SetLocalEulerAngles(e);
    lastKnownValue = axis;
  }
}
