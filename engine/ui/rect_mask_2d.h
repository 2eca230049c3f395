#pragma once
// Cuts what its subtree draws to its own rectangle (a list inside a panel); taps outside it do
// not reach the cut-off parts. Axis-aligned on the screen: a turned mask clips to its bounds.
#include "engine/object.h"
#include "engine/render/draw_list.h"

namespace engine {

class RectMask2D : public ComponentOf<RectMask2D> {
 public:
  // The clip of every enabled mask at or above `go`, as screen pixels (y down) under the map;
  // disabled when no mask applies.
  static ClipRect ClipFor(const GameObject* go, const Affine2& worldToPixels);
  // Whether a world point of the canvas survives every mask at or above `go`.
  static bool Passes(const GameObject* go, Vector2 world);
};

}  // namespace engine
