/*
 * Applies the swing to a saved rotation rather than the current one, so repeated updates do not
 * add up.
 */
#include "game/ui/bhv_sine_rotate.h"

void BhvSineRotate::ResetState() { _saveRotation = engine::Quaternion::Euler(transform()->localEulerAngles()); }

void BhvSineRotate::UpdateFromPhase(float v) {
  engine::Vector3 e;
  if (rotateAxis == Axis::X) e.x = v;
  else if (rotateAxis == Axis::Y) e.y = v;
  else e.z = v;
  transform()->SetLocalEulerAngles((engine::Quaternion::Euler(e) * _saveRotation).eulerAngles());
}
