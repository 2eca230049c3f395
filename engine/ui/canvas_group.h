#pragma once
// Alpha and tap rules for a whole subtree: alphas multiply down the tree; a group that does not
// block raycasts lets taps through its graphics; a non-interactable group disables its buttons.
#include "engine/object.h"

namespace engine {

class CanvasGroup : public ComponentOf<CanvasGroup> {
 public:
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  // False when a group from here up (stopping at one that ignores its parents) is not interactable.
  static bool InteractableAt(const GameObject* go);
};

}  // namespace engine
