/*
 * Assigns a material to the renderer on every call, with no check of the current state; renderer
 * and materials are obtained on first use and kept.
 */
#include "game/ui/sprite_gray_single.h"

void SpriteGraySingle::SetGrayState(bool isGray) {
  if (!spRender) spRender = GetComponent<engine::SpriteRenderer>();
  if (isGray) {
    if (!grayMaterial) grayMaterial = engine::Material::Create(engine::Shader::Find("Custom/SpriteGray"));
  } else if (!normalMaterial) {
    normalMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
  }
  if (spRender) spRender->material = isGray ? grayMaterial : normalMaterial;
}
