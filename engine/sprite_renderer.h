#pragma once
// A world sprite: its picture centred on the pivot, 100 reference pixels to a world unit,
// tinted by `color`, mirrored by flipX/flipY, grayed by a gray material.
#include <memory>

#include "engine/render/material.h"
#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class SpriteRenderer : public ComponentOf<SpriteRenderer, WorldRenderer> {
 public:
  static constexpr float kPixelsPerUnit = 100;

  Sprite* sprite = nullptr;
  Color color = Color::white();
  bool flipX = false, flipY = false;
  // Shared: a gray material given to several renderers grays them all.
  std::shared_ptr<Material> material;
  std::shared_ptr<Material> sharedMaterial() const { return material; }

  // The sprite's rectangle in local units, around the pivot.
  Rect LocalRect() const;
  Rect WorldBounds() const override;
  void Draw(DrawContext& ctx) override;
};

}  // namespace engine
