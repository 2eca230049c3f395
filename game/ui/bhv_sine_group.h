#pragma once
// Gives every direct child its own BhvSine with the group's settings and a phase staggered by
// intervalTime seconds per sibling index.
#include "engine/object.h"
#include "game/ui/bhv_sine.h"

class BhvSineGroup : public engine::ComponentOf<BhvSineGroup> {
 public:
  float period = 4;
  float periodOffset = 0;
  float intervalTime = 0;
  float magnitude = 1;
  SineBase::Wave wave = SineBase::Wave::sine;
  BhvSine::Movement movement = BhvSine::Movement::vertical;

  void Awake() override;
};
