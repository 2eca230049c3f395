#pragma once
// The order things are drawn in, shared by drawing and tap routing: world renderers and world
// canvases by sorting layer, order and hierarchy; then screen canvases by sort order; inside a
// canvas, hierarchy order (nested canvases draw in place).
#include <functional>
#include <vector>

#include "engine/object.h"

namespace engine {

class Canvas;
class WorldRenderer;

struct WorldEntry {
  WorldRenderer* renderer = nullptr;  // either a renderer...
  Canvas* canvas = nullptr;           // ...or a world-space canvas
};

struct SceneOrder {
  std::vector<WorldEntry> world;        // back to front
  std::vector<Canvas*> screenCanvases;  // back to front

  static SceneOrder Collect();

  // Visits the active objects of a canvas in drawing order with the alpha of their canvas groups
  // and whether taps may hit them.
  using Visitor = std::function<void(GameObject* go, float alpha, bool raycastable)>;
  static void WalkCanvas(Canvas* canvas, const Visitor& visit);
};

}  // namespace engine
