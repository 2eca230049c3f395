#pragma once
// Frame time, moved by the frame loop. Inside FixedUpdate, deltaTime reads fixedDeltaTime and time
// reads fixedTime. Setting timeScale to 0 freezes game time, fixed steps and WaitForSeconds; the
// unscaled values go on.
#include <cstdint>

namespace engine {

class Time {
 public:
  static inline float deltaTime = 0;            // scaled seconds of this frame
  static inline float unscaledDeltaTime = 0;
  static inline float fixedDeltaTime = 0.02f;
  // Fixed steps run per frame cover at most this much game time, so a stall does not snowball.
  static inline float maximumDeltaTime = 0.33f;
  static inline float timeScale = 1;
  static inline float time = 0;                 // scaled seconds since start
  static inline float unscaledTime = 0;
  static inline float fixedTime = 0;
  static inline float realtimeSinceStartup = 0;
  static inline double timeAsDouble = 0;        // what waits compare against
  static inline double unscaledTimeAsDouble = 0;
  static inline double fixedTimeAsDouble = 0;
  static inline int frameCount = 0;
  static inline bool inFixedTimeStep = false;

  // Back to the start: zero times, frame 0, timeScale 1, fixedDeltaTime 0.02.
  static void Reset();
};

}  // namespace engine
