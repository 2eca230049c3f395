#pragma once
// Window events to taps: the left mouse button and the first finger become pointer presses and
// releases (touches do not also arrive as mouse clicks). Everything else is left to the caller.
union SDL_Event;

namespace engine {

class SdlBackend;

class SdlInput {
 public:
  // Call once after SDL's video is up.
  static void Init();
  // Queues the pointer part of an event for the next frame; true when it was one.
  static bool HandleEvent(const SDL_Event& event);
  // Handles every pending window event: taps are queued, a resize reaches `window`, minimising
  // pauses the application and restoring resumes it. False once the window was closed.
  static bool Pump(SdlBackend* window);
};

}  // namespace engine
