#pragma once
// Shows on the UI image beside it the atlas frame named by a template and an index, so a picture
// that depends on a level or a stage is switched by a number ("rice_3_*" with index 2 shows
// "rice_3_2").
#include <cstdint>
#include <string>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/render/sprite_atlas.h"
#include "engine/ui/image.h"
#include "game/ui/i_ui_index.h"

class UIAtlasFrame : public engine::ComponentOf<UIAtlasFrame>, public IUIIndex {
 public:
  const engine::SpriteAtlas* atlas = nullptr;
  // Stands for a missing frame: the picture then stays as it was.
  const engine::Sprite* defaultSprite = nullptr;
  // Every "*" becomes the index.
  std::string atlasNameTemplate = "*";
  // Keep the image's size when the sprite changes; otherwise it takes the sprite's native size.
  bool lockedSize = false;
  bool indexMode = false;  // a setting for the scene editor; nothing reads it
  // Set once the component has been created: native resizing waits for it.
  bool afterCreated = false;
  int32_t _index = 0;
  int32_t indexMax = 99999;
  std::string _frameName;

  void Awake() override;

  int32_t index() const override { return _index; }
  // Shows frame number `value`, clamped to 0..indexMax; the clamped value is kept.
  void SetIndex(int32_t value) override;
  const std::string& frameName() const { return _frameName; }
  // Shows the frame of that exact name.
  void SetFrameName(const std::string& value);
  void SetRandomIndex(int32_t min, int32_t max);
  void SetRandomFrameName();

  void ResetImageSprite(const std::string& name);
  std::string GetNameFromTemplate(int32_t index) const;

 private:
  engine::Image* image() const { return GetComponent<engine::Image>(); }
};
