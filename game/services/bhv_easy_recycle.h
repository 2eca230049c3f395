#pragma once
// Gives a pooled object back to the nearest pool above it once its lifetime has run out (or
// destroys it when no pool is above it any more).
#include "engine/object.h"

class BhvEasyRecycle : public engine::ComponentOf<BhvEasyRecycle> {
 public:
  float lifeTime = 1;     // seconds left
  float lifeTimeMax = 1;  // seconds of one life; 0 never expires

  void Start() override;
  void Update() override;
  // -1 restarts the count from lifeTimeMax; any other value becomes the new lifeTimeMax first.
  void ResetLifeTime(float timer);
};
