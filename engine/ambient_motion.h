#pragma once
// The farm's ambient motion (figures playing their idle loops) can be paused while nobody plays:
// the window loop pauses it a while after the last touch, so an untouched farm draws nothing.
// Headless runs and tests never pause it.
namespace engine {

class AmbientMotion {
 public:
  static bool paused();
  static void Pause(bool paused);
};

}  // namespace engine
