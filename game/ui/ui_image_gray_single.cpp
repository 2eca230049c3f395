/*
 * Awake puts a new material on the image; SetIsGray then switches it through one float.
 */
#include "game/ui/ui_image_gray_single.h"

void UIImageGraySingle::Awake() {
  mat = engine::Material::Create(shaderGray);
  if (auto* img = GetComponent<engine::Image>()) img->material = mat;
  SetIsGray(false);
}

void UIImageGraySingle::SetIsGray(bool isGray) {
  if (mat) mat->SetFloat("_GrayRatio", isGray ? 1.0f : 0.0f);
}
