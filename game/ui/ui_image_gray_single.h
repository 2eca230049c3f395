#pragma once
// Grays the UI image beside it through its own material of the gray UI shader.
#include <memory>

#include "engine/ui/image.h"

class UIImageGraySingle : public engine::ComponentOf<UIImageGraySingle> {
 public:
  const engine::Shader* shaderGray = nullptr;
  std::shared_ptr<engine::Material> mat;

  void Awake() override;
  // Write-only `isGray`.
  void SetIsGray(bool isGray);
};
