/*
 * Puts the static time values, which outlive a world, back to the initial values in the header.
 */
#include "engine/time.h"

namespace engine {

void Time::Reset() {
  deltaTime = unscaledDeltaTime = 0;
  fixedDeltaTime = 0.02f;
  maximumDeltaTime = 0.33f;
  timeScale = 1;
  time = unscaledTime = fixedTime = realtimeSinceStartup = 0;
  timeAsDouble = unscaledTimeAsDouble = fixedTimeAsDouble = 0;
  frameCount = 0;
  inFixedTimeStep = false;
}

}  // namespace engine
