#pragma once
// Grays the one sprite renderer beside it by swapping its material, and back.
#include <memory>

#include "engine/sprite_renderer.h"

class SpriteGraySingle : public engine::ComponentOf<SpriteGraySingle> {
 public:
  std::shared_ptr<engine::Material> grayMaterial;
  std::shared_ptr<engine::Material> normalMaterial;
  engine::SpriteRenderer* spRender = nullptr;

  void SetGrayState(bool isGray);
  void RemapReferences(engine::ReferenceRemapper& r) override { r(spRender); }
};
