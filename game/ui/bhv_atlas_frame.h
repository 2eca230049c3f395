#pragma once
// The world-sprite counterpart of UIAtlasFrame: shows on the sprite renderer beside it the atlas
// frame named by a template and an index (the house and car by their levels, a plot's crop).
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sprite_renderer.h"
#include "game/ui/i_ui_index.h"

class BhvAtlasFrame : public engine::ComponentOf<BhvAtlasFrame>, public IUIIndex {
 public:
  const engine::SpriteAtlas* atlas = nullptr;
  // Stands for a missing frame: the picture then stays as it was.
  const engine::Sprite* defaultSprite = nullptr;
  std::string atlasNameTemplate = "*";
  bool indexMode = false;  // a setting for the scene editor; nothing reads it
  int32_t _index = 0;
  int32_t indexMax = 99999;
  std::string _frameName;

  int32_t index() const override { return _index; }
  void SetIndex(int32_t value) override;
  const std::string& frameName() const { return _frameName; }
  void SetFrameName(const std::string& value);
  void SetRandomIndex(int32_t min, int32_t max);
  void SetRandomFrameName();

  void ResetImageSprite(const std::string& name);
  std::string GetNameFromTemplate(int32_t index) const;

 private:
  engine::SpriteRenderer* renderer() const { return GetComponent<engine::SpriteRenderer>(); }
};
