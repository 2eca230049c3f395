#pragma once
// Draws the scene: fills a draw list in the order of engine/ui/scene_order.h and hands it to a
// backend. A window backend attached here draws once a frame in the loop's Draw phase;
// screenshots draw the current frame at any size with the software renderer.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/render_backend.h"

namespace engine {

class Renderer {
 public:
  // The scene as a screen of w x h pixels would show it (cameras and canvases fit that size).
  static void BuildDrawList(DrawList& list, int width, int height);
  // Draws every frame into `backend` (not owned; nullptr stops). Screen's size follows it.
  static void Attach(RenderBackend* backend);
  static RenderBackend* attached();
  // Builds, draws and presents one frame to the attached backend now.
  static void DrawFrame();
  // The current scene as a PNG of w x h (0 x 0: the screen's size); false when it failed.
  static bool Screenshot(const std::string& file, int width = 0, int height = 0);
  // The last software picture, for tests reading pixels after Screenshot or Render.
  static PixelImage Render(int width, int height);
  // Frees the cached software backends (tests, shutdown).
  static void ReleaseSoftware();
};

}  // namespace engine
