/*
 * Clamps an index into the sprite list, shows that sprite and keeps the index even if nothing was
 * shown.
 */
#include "game/ui/ui_frame_index.h"

#include <algorithm>

void UIFrameIndex::SetIndex(int32_t value) {
  const int32_t last = static_cast<int32_t>(sprites.size()) - 1;
  // The max runs last, so an empty list (last = -1) yields 0.
  const int32_t i = std::max(std::min(value, last), 0);
  if (!targetImage) targetImage = GetComponent<engine::Image>();
  if (i < static_cast<int32_t>(sprites.size()) && sprites[i] && targetImage) {
    targetImage->sprite = sprites[i];
    if (!lockedSize) targetImage->SetNativeSize();
  }
  _index = i;
}
