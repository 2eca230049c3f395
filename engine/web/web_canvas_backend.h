#pragma once
// The draw list on the page's 2D canvas, sized to the device's pixels. Sprites come from the
// same SVG art as on the desktop, packed into atlas pages here and rasterised by the browser at
// the screen's scale (each page with a gray twin); text runs are drawn by the canvas in the
// game's web font. A frame whose page is still being rasterised shows without those sprites; the
// page asks for a redraw when it is ready.
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/render_backend.h"

namespace engine {

class WebCanvasBackend : public RenderBackend {
 public:
  struct Stats {
    int atlasPagesBuilt = 0;
    int spritesRasterised = 0;
  };

  WebCanvasBackend();
  int width() const override { return mWidth; }
  int height() const override { return mHeight; }
  float artScale() const override { return mArtScale; }
  void Draw(const DrawList& list) override;
  PixelImage ReadPixels() override { return PixelImage(); }
  bool SavePng(const std::string& path) override;
  std::string name() const override { return "canvas2d"; }

  // The canvas changed size: the art scale follows and the pages are made again.
  void OnResized();
  const Stats& stats() const { return mStats; }

 private:
  void LoadAtlasFor(const Sprite& sprite);
  int mWidth = 0, mHeight = 0;
  float mArtScale = 1;
  int mNextPage = 0;
  std::unordered_map<uint64_t, bool> mKnown;  // sprite id -> sent to the page
  std::vector<float> mItems;
  std::vector<int32_t> mTexts;
  Stats mStats;
};

}  // namespace engine
