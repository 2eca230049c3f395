#pragma once
// Base of what a canvas draws (images, texts): a colour, a material, and whether taps hit it.
// `blocksUiOnly` marks a touch blocker: it swallows UI taps but lets world colliders take them.
#include <memory>

#include "engine/object.h"
#include "engine/render/draw_context.h"
#include "engine/render/material.h"

namespace engine {

class RectTransform;
class Canvas;

class Graphic : public Component {
 public:
  Color color = Color::white();
  bool raycastTarget = true;
  bool blocksUiOnly = false;
  std::shared_ptr<Material> material;

  RectTransform* rectTransform() const;
  Canvas* canvas() const;
  float grayRatio() const { return material ? material->grayRatio() : 0; }
  // Whether a point of the parent canvas's world space lies on the graphic.
  virtual bool Raycast(Vector2 world) const;

  virtual void DrawGraphic(DrawContext& ctx) = 0;
  void Awake() override;
};

}  // namespace engine
