#pragma once
// Shows on a UI image the sprite at a position of a fixed list (index = position, clamped).
#include <cstdint>
#include <vector>

#include "engine/object.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "game/ui/i_ui_index.h"

class UIFrameIndex : public engine::ComponentOf<UIFrameIndex>, public IUIIndex {
 public:
  std::vector<engine::Sprite*> sprites;
  bool lockedSize = false;
  // The image on the same object when not set, found on first use.
  engine::Image* targetImage = nullptr;
  int32_t _index = 0;

  int32_t index() const override { return _index; }
  // Shows sprite number `value`, clamped to the list; an empty slot leaves the image as it is.
  void SetIndex(int32_t value) override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(targetImage); }
};
