/*
 * Picks an atlas frame by index, name or chance and shows it. The setters go through
 * ResetImageSprite and then store the requested name, even if the atlas lacks it.
 */
#include "game/ui/bhv_atlas_frame.h"

#include <algorithm>

#include "engine/random.h"
#include "game/ui/atlas_frame_name.h"

void BhvAtlasFrame::SetIndex(int32_t value) {
  // With indexMax 5, 7 becomes 5 and -2 becomes 0.
  const int32_t i = std::min(std::max(value, 0), indexMax);
  _index = i;
  const std::string name = GetNameFromTemplate(i);
  ResetImageSprite(name);
  _frameName = name;
  // Set again because ResetImageSprite zeroes the index when the frame is missing and a default
  // exists.
  _index = i;
}

void BhvAtlasFrame::SetFrameName(const std::string& value) {
  ResetImageSprite(value);
  _frameName = value;
}

void BhvAtlasFrame::SetRandomIndex(int32_t min, int32_t max) { SetIndex(engine::Random::Range(min, max)); }

void BhvAtlasFrame::SetRandomFrameName() {
  if (!atlas || atlas->sprites().empty()) return;
  const int count = static_cast<int>(atlas->sprites().size());
  // Keeps k valid even if Range returns its upper bound.
  const int k = std::min(engine::Random::Range(0, count), count - 1);
  const std::string name = AtlasFrameName::WithoutClone(atlas->sprites()[k]->name());
  ResetImageSprite(name);
  _frameName = name;
}

void BhvAtlasFrame::ResetImageSprite(const std::string& name) {
  engine::Sprite* sprite = atlas ? atlas->GetSprite(name) : nullptr;
  // Without a defaultSprite, a missing frame clears the picture instead.
  if (!sprite && defaultSprite) {
    _index = 0;
    return;
  }
  if (engine::SpriteRenderer* r = renderer()) r->sprite = sprite;
}

std::string BhvAtlasFrame::GetNameFromTemplate(int32_t index) const {
  return AtlasFrameName::FromTemplate(atlasNameTemplate, index);
}
