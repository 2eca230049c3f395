/*
 * Tints a sprite or a UI graphic between two colours as the wave swings; without a component to
 * tint, updates change nothing.
 */
#include "game/ui/sine_color.h"

#include "engine/sprite_renderer.h"
#include "engine/ui/graphic.h"

namespace {
// The blend factor (value + 1) / 2, limited to 0..1: a larger amplitude holds each end a while.
engine::Color Blend(engine::Color from, engine::Color to, float v) {
  // v = -1 gives the first colour, 0 the midpoint and 0.5 three quarters of the way to the second.
  return engine::Color::Lerp(from, to, engine::Mathf::Clamp01((v + 1) * 0.5f));
}
}  // namespace

void MaterialSineColor::AfterInit() {
  SetMagnitude(1);
  initialValue = lastKnownValue = magnitude() * 0.5f;
  periodOffset = period * -0.5f;
}

void MaterialSineColor::Awake() {
  AfterInit();
  meshRenderer = GetComponent<engine::SpriteRenderer>();
  // Read before any update tints the sprite, or the starting colour would be lost.
  if (meshRenderer) currentColor = meshRenderer->color;
}

void MaterialSineColor::UpdateFromPhase(float v) {
  if (meshRenderer) meshRenderer->color = Blend(currentColor, targetColor, v);
}

void UISineColor::AfterInit() {
  SetMagnitude(1);
  initialValue = lastKnownValue = magnitude() * 0.5f;
  periodOffset = period * -0.5f;
}

void UISineColor::Awake() {
  AfterInit();
  // Here currentColor keeps the value it was given instead of being read from the graphic.
  graphic = GetComponent<engine::Graphic>();
}

void UISineColor::UpdateFromPhase(float v) {
  if (graphic) graphic->color = Blend(currentColor, targetColor, v);
}
