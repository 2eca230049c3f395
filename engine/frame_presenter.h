#pragma once
// Decides whether a frame is worth presenting: only when an item changed whose box is not wholly
// under a later opaque item that stayed the same. A farmer fidgeting under an opened dialog, or
// a draw list rebuilt identically, costs no drawing. Knows no window: the desktop and browser
// loops share it.
#include <functional>

#include "engine/render/draw_list.h"

namespace engine {

class FramePresenter {
 public:
  // Whether every pixel of that part of the sprite is opaque (the backend that rasterised it
  // knows); without a test no sprite counts as opaque and only plain filled rectangles cover.
  using OpaqueSprite = std::function<bool(const Sprite&, const UvRect&)>;

  explicit FramePresenter(OpaqueSprite opaqueSprite = {}) : mOpaqueSprite(std::move(opaqueSprite)) {}
  void SetOpaqueSprite(OpaqueSprite test) { mOpaqueSprite = std::move(test); }

  // True when `frame` would look different from the frame presented last (always before the
  // first one, and after Invalidate).
  bool Changed(const DrawList& frame) const;
  // `frame` is on screen now; it becomes the frame the next ones are compared with (the two lists
  // are swapped: `frame` holds the older one afterwards).
  void Presented(DrawList& frame);
  // The screen lost its picture (uncovered, resized): the next frame is presented whatever it shows.
  void Invalidate() { mValid = false; }
  const DrawList& shown() const { return mShown; }

  static bool SameItem(const DrawItem& a, const DrawItem& b);

 private:
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
  };
  // Every pixel the item may touch (rotation, filtering and text overhang included).
  static Box Reach(const DrawItem& item);
  // The pixels the item surely paints over completely; empty when it is not opaque.
  Box Cover(const DrawItem& item) const;
  // Hidden in both frames: under an item after `index` that did not change and covers `box`.
  bool Hidden(const Box& box, size_t index, const DrawList& frame) const;

  OpaqueSprite mOpaqueSprite;
  DrawList mShown;
  bool mValid = false;
};

}  // namespace engine
