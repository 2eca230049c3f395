#pragma once
// `paddy` in a window: a portrait window of --size (not resizable: the screen fits run once),
// SDL's accelerated renderer with vsync (60 frames a second held by a cap without it), mouse and
// touch taps, pause on minimise, a clean quit on close. `paddy --screenshot FILE` boots the same
// way without a window and writes one frame with the software renderer.
#include "app/options.h"

namespace app {

int RunWindow(const Options& options);
// Boots headless on a virtual clock until the farm is up (or --advance seconds more), then saves
// the frame as PNG. Also used by --headless runs that name --screenshot without a script.
int RunScreenshot(const Options& options);
// False, after printing what to install, when the game's font cannot be found.
bool CheckFont();

}  // namespace app
