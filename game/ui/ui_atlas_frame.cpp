/*
 * Turns an index or a frame name into a sprite of the atlas and puts it on the image. The setters
 * all go through ResetImageSprite and then store the name they asked for, whether or not the atlas
 * had it.
 */
#include "game/ui/ui_atlas_frame.h"

#include <algorithm>

#include "engine/random.h"
#include "game/ui/atlas_frame_name.h"

void UIAtlasFrame::Awake() { afterCreated = true; }

void UIAtlasFrame::SetIndex(int32_t value) {
  // With the default indexMax, -3 becomes 0 and 100000 becomes 99999.
  const int32_t i = std::min(std::max(value, 0), indexMax);
  _index = i;
  const std::string name = GetNameFromTemplate(i);
  ResetImageSprite(name);
  _frameName = name;
  _index = i;  // a missing frame with a default set 0 above: the shown index is still i
}

void UIAtlasFrame::SetFrameName(const std::string& value) {
  ResetImageSprite(value);
  _frameName = value;
}

void UIAtlasFrame::SetRandomIndex(int32_t min, int32_t max) { SetIndex(engine::Random::Range(min, max)); }

void UIAtlasFrame::SetRandomFrameName() {
  if (!atlas || atlas->sprites().empty()) return;  // nothing to pick from
  const int count = static_cast<int>(atlas->sprites().size());
  // The cap keeps k a valid position even if the draw were to return count itself.
  const int k = std::min(engine::Random::Range(0, count), count - 1);
  const std::string name = AtlasFrameName::WithoutClone(atlas->sprites()[k]->name());
  ResetImageSprite(name);
  _frameName = name;
}

void UIAtlasFrame::ResetImageSprite(const std::string& name) {
  engine::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
  // Only with a default sprite does a missing frame keep the old picture; without one, the null
  // sprite is assigned below.
  if (!sprite && defaultSprite) {
    _index = 0;
    return;
  }
  engine::Image* img = image();
  if (!img) return;
  img->sprite = sprite;
  if (sprite && afterCreated && !lockedSize) img->SetNativeSize();
}

std::string UIAtlasFrame::GetNameFromTemplate(int32_t index) const {
  return AtlasFrameName::FromTemplate(atlasNameTemplate, index);
}
