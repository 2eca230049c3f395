/*
 * Awake collects the subtree's sprite renderers; SetGrayState then puts one shared material, gray
 * or default, on all of them, creating each material on first use.
 */
#include "game/ui/sprite_gray.h"

#include "game/ui/gray_exclusions.h"

void SpriteGray::Awake() {
  GrayExclusions excluded(exitGrayArr);
  containerGrayArr.clear();
  for (engine::SpriteRenderer* r : GetComponentsInChildren<engine::SpriteRenderer>())
    if (!excluded.Contains(r->GetInstanceID())) containerGrayArr.push_back(r);
  // Starts not gray without touching the materials.
  mIsGray = false;
}

void SpriteGray::SetGrayState(bool isGray) {
  // mIsGray starts false, so a first call with false returns here and leaves the renderers' own
  // materials in place.
  if (isGray == mIsGray) return;
  mIsGray = isGray;
  if (!spRender) spRender = GetComponent<engine::SpriteRenderer>();
  std::shared_ptr<engine::Material> m;
  if (isGray) {
    if (!grayMaterial) grayMaterial = engine::Material::Create(engine::Shader::Find("Custom/SpriteGray"));
    m = grayMaterial;
  } else {
    if (!normalMaterial) normalMaterial = engine::Material::Create(engine::Shader::Find("Sprites/Default"));
    m = normalMaterial;
  }
  // Renderers destroyed since Awake are still in the list and have to be skipped.
  for (engine::SpriteRenderer* r : containerGrayArr)
    if (r && !r->destroyed()) r->material = m;
}

void SpriteGray::RemapReferences(engine::ReferenceRemapper& r) {
  r(exitGrayArr);
  r(containerGrayArr);
  r(spRender);
}
