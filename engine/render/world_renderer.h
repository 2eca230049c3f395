#pragma once
// Base of everything drawn in a world (sprites, and later particles and skeletons): a sorting
// layer and order, and how it fills the draw list. Under a screen canvas it draws inside the
// canvas at its place in the hierarchy instead.
#include <string>

#include "engine/object.h"
#include "engine/render/draw_context.h"

namespace engine {

class WorldRenderer : public Component {
 public:
  std::string sortingLayerName = "Default";
  int sortingOrder = 0;
  int sortingLayerValue() const;

  virtual void Draw(DrawContext& ctx) = 0;
  // The world-space bounds (for tap fallbacks and culling); empty when unknown.
  virtual Rect WorldBounds() const { return Rect(); }
};

}  // namespace engine
