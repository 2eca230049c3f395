#pragma once
// What one frame draws, in order: textured quads and text runs in screen pixels (origin top-left,
// y down). Components fill it; a backend draws it. Nothing here knows SDL.
#include <string>
#include <vector>

#include "engine/render/color.h"
#include "engine/render/sprite.h"

namespace engine {

// Screen-pixel rectangle that cuts what is drawn; disabled means the whole target.
struct ClipRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool enabled = false;
  bool operator==(const ClipRect&) const = default;
};

// Part of a sprite as fractions of its size, from the top-left (u right, v down).
struct UvRect {
  float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

struct DrawItem {
  enum class Kind { Quad, Text };
  Kind kind = Kind::Quad;
  // Quad: the sprite part drawn; no sprite fills the rectangle with the colour.
  const Sprite* sprite = nullptr;
  UvRect uv;
  // Text: one run of one colour on one line; the backend renders it at `pixelSize` and draws
  // it from (x, y) at that size times (scaleX, scaleY). w and h are the laid-out box.
  std::string text;
  int pixelSize = 0;
  float scaleX = 1, scaleY = 1;
  // The destination before rotation, then turned `angle` degrees clockwise about (cx, cy).
  float x = 0, y = 0, w = 0, h = 0;
  float angle = 0, cx = 0, cy = 0;
  bool flipX = false, flipY = false;
  Color color = Color::white();
  float gray = 0;  // 0 the picture as drawn, 1 fully gray
  ClipRect clip;
};

class DrawList {
 public:
  void Clear() { mItems.clear(); }
  DrawItem& Add(DrawItem item) {
    mItems.push_back(std::move(item));
    return mItems.back();
  }
  const std::vector<DrawItem>& items() const { return mItems; }
  std::vector<DrawItem>& items() { return mItems; }
  Color clearColor = Color(0, 0, 0, 1);

 private:
  std::vector<DrawItem> mItems;
};

}  // namespace engine
