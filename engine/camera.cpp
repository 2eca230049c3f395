/*
 * Keeps a list of the enabled cameras, filled and emptied by the enable and disable callbacks, and
 * picks the main one from it by depth. The conversions share one model: the camera's position is
 * the middle of the view and orthographicSize reaches from there to the top edge. The two point
 * conversions therefore undo each other, and the camera's rotation and scale play no part.
 */
#include "engine/camera.h"

#include <algorithm>
#include <vector>

#include "engine/application.h"

namespace engine {

namespace {
// Built on first use. The pointers are not owned, so OnDisable has to take a camera out.
std::vector<Camera*>& Enabled() {
  static std::vector<Camera*> cameras;
  return cameras;
}
}  // namespace

void Camera::OnEnable() { Enabled().push_back(this); }

void Camera::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

Camera* Camera::main() {
  Camera* best = nullptr;
  for (Camera* c : Enabled())
    if (!c->destroyed() && c->isActiveAndEnabled() && (!best || c->depth > best->depth)) best = c;
  return best;
}

float Camera::aspect() const {
  if (aspectOverride > 0) return aspectOverride;
  return Screen::height > 0 ? static_cast<float>(Screen::width) / static_cast<float>(Screen::height) : 1.0f;
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
  Vector3 cam = transform()->position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  float x = ((world.x - cam.x) / halfW + 1) * 0.5f * static_cast<float>(Screen::width);
  // With size 5, cam.y 0 and a height of 1000, world y 2.5 gives (0.5 + 1) * 0.5 * 1000 = 750.
  float y = ((world.y - cam.y) / halfH + 1) * 0.5f * static_cast<float>(Screen::height);
  return {x, y, world.z - cam.z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
  Vector3 cam = transform()->position();
  float halfH = orthographicSize, halfW = orthographicSize * aspect();
  float x = (screen.x / static_cast<float>(Screen::width) * 2 - 1) * halfW + cam.x;
  float y = (screen.y / static_cast<float>(Screen::height) * 2 - 1) * halfH + cam.y;
  return {x, y, screen.z + cam.z};
}

Affine2 Camera::WorldToPixels(int w, int h) const {
  Vector3 cam = transform()->position();
  float halfH = orthographicSize;
  float halfW = orthographicSize * (aspectOverride > 0 ? aspectOverride : static_cast<float>(w) / static_cast<float>(h));
  float kx = w / (2 * halfW), ky = h / (2 * halfH);
  // The negative ky flips y: the view's top edge lands on pixel row 0.
  return Affine2{kx, 0, 0, -ky, w * 0.5f - cam.x * kx, h * 0.5f + cam.y * ky};
}

}  // namespace engine
