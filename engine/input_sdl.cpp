/*
 * Drains SDL's event queue and sorts each event: left-button and first-finger events are converted
 * to screen pixels and queued as pointer events, while window and application events pause,
 * resume, resize or close. One finger is tracked across calls from press to release, so a second
 * finger cannot start or end a tap.
 */
#include "engine/input_sdl.h"

#include <SDL.h>

#include "engine/application.h"
#include "engine/input.h"
#include "engine/render/sdl_backend.h"

namespace engine {

namespace {
// Meaningful only while gFingerDown is true.
SDL_FingerID gFinger = -1;
bool gFingerDown = false;

// SDL gives window points y down; taps use pixels from the bottom-left of the drawable.
Vector2 ToScreen(SDL_Window* window, float x, float y, bool normalised) {
  // The sizes start at 1 so that the divisions below stay valid without a window.
  int ww = 1, wh = 1, dw = 1, dh = 1;
  SDL_Renderer* renderer = window ? SDL_GetRenderer(window) : nullptr;
  int lw = 0, lh = 0;
  if (renderer) SDL_RenderGetLogicalSize(renderer, &lw, &lh);
  if (lw > 0 && lh > 0) {
    // A picture scaled into the window: SDL has already turned the position into its pixels
    // (mouse) or fractions of it (touch).
    const float px = normalised ? x * lw : x;
    // With a logical height of 800, a touch at 0.25 becomes 200 from the top and is returned as
    // 600 from the bottom.
    const float py = normalised ? y * lh : y;
    return {px, lh - py};
  }
  if (window) {
    SDL_GetWindowSize(window, &ww, &wh);
    if (SDL_Renderer* r = SDL_GetRenderer(window))
      SDL_GetRendererOutputSize(r, &dw, &dh);
    else
      SDL_GetWindowSizeInPixels(window, &dw, &dh);
  }
  // Mouse positions are in window points, which can be coarser than pixels: x 100 in an 800-point
  // window with a 1600-pixel drawable becomes 200.
  float px = normalised ? x * dw : x * dw / ww;
  float py = normalised ? y * dh : y * dh / wh;
  return {px, dh - py};
}
}  // namespace

// Stops SDL from making mouse events out of touches, which would report one tap twice.
void SdlInput::Init() { SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0"); }

bool SdlInput::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return false;
      SDL_Window* w = SDL_GetWindowFromID(e.button.windowID);
      Input::QueuePointer(e.type == SDL_MOUSEBUTTONDOWN, ToScreen(w, static_cast<float>(e.button.x),
                                                                  static_cast<float>(e.button.y), false));
      return true;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERUP: {
      bool down = e.type == SDL_FINGERDOWN;
      if (down && gFingerDown) return true;  // a second finger does not tap
      // Only the finger that pressed may release. Other releases are still reported as handled, so
      // the caller does not see them.
      if (!down && (!gFingerDown || e.tfinger.fingerId != gFinger)) return true;
      gFingerDown = down;
      gFinger = e.tfinger.fingerId;
      SDL_Window* w = SDL_GetWindowFromID(e.tfinger.windowID);
      Input::QueuePointer(down, ToScreen(w, e.tfinger.x, e.tfinger.y, true));
      return true;
    }
    default:
      return false;
  }
}

bool SdlInput::Pump(SdlBackend* window) {
  bool open = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    if (HandleEvent(e)) continue;
    switch (e.type) {
      case SDL_QUIT:
        // The loop keeps going after a quit, so events already queued are still handled before
        // false is returned.
        open = false;
        break;
      case SDL_APP_WILLENTERBACKGROUND:
        Application::Pause(true);
        break;
      case SDL_APP_DIDENTERFOREGROUND:
        Application::Pause(false);
        break;
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED && window) window->OnResized();
        if (e.window.event == SDL_WINDOWEVENT_MINIMIZED) Application::Pause(true);
        // SDL also reports a restore when a maximised window returns to normal size, so resuming
        // happens only if the application is paused.
        if (e.window.event == SDL_WINDOWEVENT_RESTORED && Application::isPaused()) Application::Pause(false);
        break;
      default:
        break;
    }
  }
  return open;
}

}  // namespace engine
