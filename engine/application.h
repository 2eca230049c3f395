#pragma once
// Application-wide signals and settings: pause/resume/quit delivered to components, the screen size
// and the device model text (settings on the desktop).
#include <string>

namespace engine {

class Application {
 public:
  // OnApplicationPause(paused) on every enabled component of an active object.
  static void Pause(bool paused);
  // OnApplicationQuit on every enabled component of an active object; then quitRequested() is true.
  static void Quit();
  static bool quitRequested();
  static bool isPaused();
  static void Reset();
};

class Screen {
 public:
  static inline int width = 720;
  static inline int height = 1280;
};

class SystemInfo {
 public:
  static inline std::string deviceModel = "Desktop";
};

}  // namespace engine
