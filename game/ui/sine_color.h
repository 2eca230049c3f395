#pragma once
// Oscillators that blend a colour between currentColor and targetColor: MaterialSineColor on the
// object's sprite renderer (its material colour), UISineColor on a UI graphic. Their phase starts
// at 0 (they do not run Init, so the phase offsets have no effect).
#include "engine/math.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/graphic.h"
#include "game/ui/sine_base.h"

class MaterialSineColor : public engine::ComponentOf<MaterialSineColor, SineBase> {
 public:
  engine::Color targetColor = engine::Color::red();
  engine::Color currentColor = engine::Color::white();
  engine::SpriteRenderer* meshRenderer = nullptr;

  void Awake() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(meshRenderer); }

  using SineBase::UpdateFromPhase;

 protected:
  void AfterInit() override;
  void UpdateFromPhase(float v) override;
};

class UISineColor : public engine::ComponentOf<UISineColor, SineBase> {
 public:
  engine::Color targetColor = engine::Color::red();
  engine::Color currentColor = engine::Color::white();
  engine::Graphic* graphic = nullptr;

  void Awake() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(graphic); }

  using SineBase::UpdateFromPhase;

 protected:
  void AfterInit() override;
  void UpdateFromPhase(float v) override;
};
