#pragma once
// The root of a UI tree. Screen space: drawn over the world in sort order, its world space is
// its reference units (origin bottom-left, y up), scaled to the screen by its CanvasScaler.
// World space: a rectangle placed in the world (the plots' markers), drawn through the camera
// among the sprites by sorting layer and order; its graphics take no taps unless
// `raycastInWorldSpace` is set.
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Camera;
class RectTransform;

class Canvas : public ComponentOf<Canvas> {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };
  RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
  int sortingOrder = 0;
  std::string sortingLayerName = "Default";
  bool overrideSorting = false;  // a nested canvas with its own place in the order
  Camera* worldCamera = nullptr;
  bool raycastInWorldSpace = false;

  bool isScreenSpace() const { return renderMode != RenderMode::WorldSpace; }
  // A canvas drawn on its own: not under another canvas, or overriding the sorting.
  bool isRootCanvas() const;
  // Reference units per screen pixel inverse: screen pixels per canvas unit now.
  float scaleFactor() const;
  // The canvas's size in its own units on the current screen (screen space).
  Vector2 size() const;
  // The camera for world-space conversions: worldCamera, else the main camera.
  Camera* camera() const;

  // Sizes and places the root rectangle for a screen (screen space); done before drawing and taps.
  void UpdateRect(int screenWidth, int screenHeight);
  // From this canvas's world space to screen pixels (y down) for a screen of that size.
  Affine2 WorldToPixels(int screenWidth, int screenHeight) const;

  // Screen points are pixels from the bottom-left of the current screen.
  Vector2 WorldToScreenPoint(Vector3 world) const;
  Vector3 ScreenToWorldPoint(Vector2 screen) const;
  // The screen point as a local point of `rect` (false when it cannot be mapped).
  bool ScreenPointToLocalPointInRectangle(RectTransform* rect, Vector2 screen, Vector2& local) const;

  // Enabled canvases of active objects, in the order they were enabled.
  static const std::vector<Canvas*>& enabledCanvases();

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(ReferenceRemapper& r) override;
};

}  // namespace engine
