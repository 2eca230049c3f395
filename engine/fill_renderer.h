#pragma once
// A world rectangle of one colour (scenery beyond the pictures: the field below the farm on tall
// screens). Only its part on the screen goes to the draw list, so a fill reaching far past the
// edges costs a backend no more than the screen.
#include "engine/render/world_renderer.h"

namespace engine {

class FillRenderer : public ComponentOf<FillRenderer, WorldRenderer> {
 public:
  Color color = Color::white();
  Rect rect;  // local units

  Rect WorldBounds() const override;
  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
