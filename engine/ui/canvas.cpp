/*
 * Tracks the enabled canvases and converts between a canvas's world space and the screen.
 * Screen-space canvases convert by the scaler's factor alone, world-space ones through their
 * camera. For a canvas without a parent, UpdateRect centres the root rectangle at half its size,
 * so its lower-left corner lies at the origin; the plain scaling of the screen-space conversions
 * relies on that.
 */
#include "engine/ui/canvas.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/rect_transform.h"

namespace engine {

namespace {
std::vector<Canvas*>& Enabled() {
  static std::vector<Canvas*> canvases;
  return canvases;
}
}  // namespace

const std::vector<Canvas*>& Canvas::enabledCanvases() { return Enabled(); }

void Canvas::RemapReferences(ReferenceRemapper& r) { r(worldCamera); }

void Canvas::Awake() {
  if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
}

void Canvas::OnEnable() {
  Enabled().push_back(this);
  UpdateRect(Screen::width, Screen::height);
}

void Canvas::OnDisable() {
  auto& v = Enabled();
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

bool Canvas::isRootCanvas() const {
  if (overrideSorting) return true;
  Transform* p = transform()->parent();
  // The search starts at the parent, since a search from here would find this canvas itself.
  return !p || !p->gameObject()->GetComponentInParent<Canvas>(true);
}

float Canvas::scaleFactor() const {
  if (!isScreenSpace()) return 1;
  if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) return s->ScaleFor(Screen::width, Screen::height);
  return 1;
}

Vector2 Canvas::size() const {
  float sf = scaleFactor();
  return {static_cast<float>(Screen::width) / sf, static_cast<float>(Screen::height) / sf};
}

Camera* Canvas::camera() const { return worldCamera ? worldCamera : Camera::main(); }

void Canvas::UpdateRect(int w, int h) {
  if (!isScreenSpace() || !isRootCanvas()) return;
  auto* rt = GetComponent<RectTransform>();
  if (!rt) return;
  float sf = 1;
  // The factor comes from the given w and h, not from the current Screen as in scaleFactor(). A
  // factor of 2 on 1440 x 2560 gives a rectangle of 720 x 1280 units.
  if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) sf = s->ScaleFor(w, h);
  Vector2 sz{static_cast<float>(w) / sf, static_cast<float>(h) / sf};
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0.5f, 0.5f};
  rt->sizeDelta = sz;
  rt->SetAnchoredPosition(sz * 0.5f);
  transform()->SetLocalScale({1, 1, 1});
  transform()->SetLocalEulerAngles({0, 0, 0});
}

Affine2 Canvas::WorldToPixels(int w, int h) const {
  if (isScreenSpace()) {
    float sf = 1;
    if (auto* s = GetComponent<CanvasScaler>(); s && s->enabled()) sf = s->ScaleFor(w, h);
    // Pixel y runs down, hence the negative scale and the shift by h: with sf 2 and h 1280, the
    // point (10, 100) lands on (20, 1080).
    return Affine2{sf, 0, 0, -sf, 0, static_cast<float>(h)};
  }
  if (Camera* c = camera()) return c->WorldToPixels(w, h);
  return Affine2();
}

Vector2 Canvas::WorldToScreenPoint(Vector3 world) const {
  if (isScreenSpace()) return Vector2(world.x, world.y) * scaleFactor();
  if (Camera* c = camera()) return c->WorldToScreenPoint(world);
  return {};
}

Vector3 Canvas::ScreenToWorldPoint(Vector2 screen) const {
  if (isScreenSpace()) return Vector3(screen / scaleFactor());
  if (Camera* c = camera()) {
    Vector3 w = c->ScreenToWorldPoint({screen.x, screen.y, 0});
    // The canvas's own z replaces the one from the camera, so the point lies at the canvas's
    // depth.
    return {w.x, w.y, transform()->position().z};
  }
  return {};
}

bool Canvas::ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Vector2& local) const {
  if (!rect) return false;
  Vector3 world = ScreenToWorldPoint(screen);
  local = rect->transform()->InverseTransformPoint(world);
  return true;
}

}  // namespace engine
