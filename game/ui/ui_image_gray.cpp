/*
 * Awake gives the images that are not excluded one new material, ungrayed; SetIsGray then changes
 * a single float and touches no image.
 */
#include "game/ui/ui_image_gray.h"

#include "game/ui/gray_exclusions.h"

void UIImageGray::Awake() {
  GrayExclusions excluded(exitGrayArr);
  mat = engine::Material::Create(shaderGray);
  for (engine::Image* img : GetComponentsInChildren<engine::Image>())
    if (!excluded.Contains(img->GetInstanceID())) img->material = mat;
  SetIsGray(false);
}

void UIImageGray::SetIsGray(bool isGray) {
  if (mat) mat->SetFloat("_GrayRatio", isGray ? 1.0f : 0.0f);
}
