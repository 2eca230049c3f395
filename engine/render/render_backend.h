#pragma once
// Draws a draw list onto a target. Today's backends are SDL's renderers (software onto a
// picture, accelerated in a window); a phone or browser build brings its own.
#include <string>

#include "engine/render/draw_list.h"
#include "engine/render/pixel_image.h"

namespace engine {

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;
  virtual int width() const = 0;
  virtual int height() const = 0;
  // Screen pixels per reference pixel: sprites are rasterised at this scale.
  virtual float artScale() const = 0;
  // Rasterises art at another scale from now on (a picture strip of a larger screen); backends
  // that follow their screen's size ignore it.
  virtual void SetArtScale(float scale) {}
  // Clears to the list's clear colour and draws every item in order.
  virtual void Draw(const DrawList& list) = 0;
  // The same, but only inside `area` of a target that still holds the frame drawn before (the
  // rest of it already shows this frame); a backend that keeps no frame draws it whole.
  virtual void DrawPart(const DrawList& list, const ClipRect& area) { Draw(list); }
  // Shows the frame (a window); a no-op for pictures.
  virtual void Present() {}
  // Whether that part of the sprite is opaque in every pixel as this backend drew it (false while
  // it has not drawn the sprite yet): frames under it need not be drawn again when they change.
  virtual bool IsOpaque(const Sprite& sprite, const UvRect& uv) const { return false; }
  virtual PixelImage ReadPixels() = 0;
  // The last frame as a PNG file; false (and a log line) when it cannot be written.
  virtual bool SavePng(const std::string& path) = 0;
  virtual std::string name() const = 0;
};

// The scale that fits the 720x1280 reference layout into a screen, as the UI's scaler and the
// camera fit do: match the width on screens narrower than 9:16, the height otherwise.
float ReferenceArtScale(int screenWidth, int screenHeight);

}  // namespace engine
