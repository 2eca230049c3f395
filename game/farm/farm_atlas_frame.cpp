/*
 * Clamps an index to 0..99999, keeps the resulting frame name and has FarmKit set the sprite
 * renderer's frame.
 */
#include "game/farm/farm_atlas_frame.h"

#include <algorithm>

#include "engine/sprite_renderer.h"
#include "game/farm/farm_kit.h"

void FarmAtlasFrame::index(int value) {
  mIndex = std::clamp(value, 0, 99999);
  mFrameName = FarmKit::FrameName(atlasNameTemplate, mIndex);
  FarmKit::SetFrame(GetComponent<engine::SpriteRenderer>(), atlasNameTemplate, mIndex);
}
