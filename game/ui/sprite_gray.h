#pragma once
// Grays the world sprites of its subtree (minus up to ten excluded ones) by swapping their
// material, and back; the targets are collected once, when it comes up.
#include <array>
#include <memory>
#include <vector>

#include "engine/sprite_renderer.h"

class SpriteGray : public engine::ComponentOf<SpriteGray> {
 public:
  std::vector<engine::SpriteRenderer*> exitGrayArr;
  std::vector<engine::SpriteRenderer*> containerGrayArr;
  std::shared_ptr<engine::Material> grayMaterial;
  std::shared_ptr<engine::Material> normalMaterial;
  engine::SpriteRenderer* spRender = nullptr;
  bool mIsGray = false;

  void Awake() override;
  void SetGrayState(bool isGray);
  void RemapReferences(engine::ReferenceRemapper& r) override;
};
