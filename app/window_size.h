#pragma once
// The window's size when the player gives none: portrait 9:16, as large as the display's usable
// area holds with room for the title bar.
namespace app {

struct WindowSize {
  int width = 0, height = 0;
};

// For a usable area of w x h pixels (the desktop less its panels).
WindowSize PortraitWindowSize(int usableWidth, int usableHeight);
// From the first display's usable area (SDL's video must be up); 540 x 960 when SDL cannot say.
WindowSize DefaultWindowSize();

}  // namespace app
