#pragma once
// SDL's renderers behind the draw list: the software renderer onto a picture (screenshots and
// picture tests: byte-for-byte repeatable on one machine) and the accelerated renderer in a
// window with vsync (a frame cap of 60 per second stands in when vsync is unavailable).
// Frames are rasterised from their SVG at the backend's scale when a frame first draws them,
// packed into pages just large enough for them; a frame's gray version is made the first time it
// is drawn gray. Text runs are rendered once and kept while they are drawn.
#include <memory>
#include <string>

#include "engine/render/render_backend.h"

namespace engine {

class SdlBackend : public RenderBackend {
 public:
  struct Stats {
    int textRunsRendered = 0;   // text textures made (a run drawn again unchanged costs none)
    int textRunsCached = 0;     // text textures alive now
    int atlasPagesBuilt = 0;
    int spritesRasterised = 0;
  };

  // Draws into a picture of w x h pixels. Needs no video driver.
  static std::unique_ptr<SdlBackend> CreateSoftware(int width, int height);
  // Opens a window (SDL's video must be up) and its accelerated renderer; null with a log line
  // when no renderer can be made. `vsync` false asks for none (the frame cap then applies).
  static std::unique_ptr<SdlBackend> CreateWindowed(const std::string& title, int width, int height,
                                                    bool vsync = true);

  // Starts SDL's video (with `driver`, e.g. "offscreen", when given); false with a log line.
  static bool InitVideo(const char* driver = nullptr);
  // Stops SDL's video again (after every window backend is gone).
  static void QuitVideo();

  ~SdlBackend() override;

  int width() const override;
  int height() const override;
  float artScale() const override { return mArtScale; }
  // A different rasterisation scale (default: ReferenceArtScale of the size); drops the pages.
  void SetArtScale(float scale) override;
  void Draw(const DrawList& list) override;
  void DrawPart(const DrawList& list, const ClipRect& area) override;
  void Present() override;
  bool IsOpaque(const Sprite& sprite, const UvRect& uv) const override;
  PixelImage ReadPixels() override;
  bool SavePng(const std::string& path) override;
  std::string name() const override;

  bool vsync() const { return mVsync; }
  // The window's SDL id (0 for pictures), for routing its events.
  uint32_t windowId() const;
  // The window changed size: the drawable follows, and the art scale with it (unless the
  // picture has a size of its own).
  void OnResized();
  // The game keeps drawing a picture of w x h whatever the window's size: it is scaled to fit the
  // window, bars fill the rest (letterboxing), and width()/height() report w x h. Windows only.
  void SetLogicalSize(int w, int h);
  const Stats& stats() const { return mStats; }
  // Without vsync, Present holds frames to 60 a second unless this is off (benchmarks).
  bool frameCap = true;
  // Frames a text run may go undrawn before its texture is dropped.
  int textKeepFrames = 30;

 private:
  SdlBackend();
  // Rasterises the frames the list draws that have no page yet (gray ones on first gray use).
  void LoadMissing(const DrawList& list);
  void DrawArea(const DrawList& list, const ClipRect* area);
  // Points a window's renderer at its canvas or its screen for a frame that changed in `area`
  // (null: everywhere); true when only that area needs drawing.
  bool UseCanvas(const ClipRect* area);
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  float mArtScale = 1;
  bool mVsync = false;
  int mLogicalW = 0, mLogicalH = 0;
  Stats mStats;
};

}  // namespace engine
