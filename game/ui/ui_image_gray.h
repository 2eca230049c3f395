#pragma once
// Grays the UI images of its subtree (minus up to ten excluded ones) through one shared material
// of the gray UI shader: all of them change together, in one step.
#include <memory>
#include <vector>

#include "engine/ui/image.h"

class UIImageGray : public engine::ComponentOf<UIImageGray> {
 public:
  const engine::Shader* shaderGray = nullptr;
  std::vector<engine::Image*> exitGrayArr;
  std::shared_ptr<engine::Material> mat;

  void Awake() override;
  // Write-only `isGray`: "_GrayRatio" of the shared material to 1 or 0.
  void SetIsGray(bool isGray);
  void RemapReferences(engine::ReferenceRemapper& r) override { r(exitGrayArr); }
};
