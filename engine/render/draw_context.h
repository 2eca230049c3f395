#pragma once
// Where a drawing space lands on the screen while a draw list is filled: the map from that
// space's world (camera world, or a screen canvas's reference units) to screen pixels, the
// alpha of the enclosing canvas groups and the clip. Components emit through it.
#include "engine/math.h"
#include "engine/render/draw_list.h"

namespace engine {

// An affine map to screen pixels taken apart the way a backend draws: a turn about `origin`
// of `angle` degrees (clockwise on screen), pixel scales per local unit, and a mirror.
struct ScreenFrame {
  Vector2 origin;
  float angle = 0;
  float sx = 0, sy = 0;
  bool mirrored = false;
  static ScreenFrame Of(const Affine2& localToScreen);
};

struct DrawContext {
  DrawList* list = nullptr;
  Affine2 worldToScreen;
  float alpha = 1;
  Color tint = Color::white();  // a pressed button's darker look
  ClipRect clip;
  int screenWidth = 0, screenHeight = 0;

  // A sprite part (or a plain colour when sprite is null) over the local rectangle, y up.
  void Quad(const Affine2& localToWorld, const Rect& local, const Sprite* sprite, const UvRect& uv, Color color,
            float gray, bool flipX = false, bool flipY = false);
  // A text run whose top-left is at (x, top) in local units, rendered at `pixelSize`;
  // `pixelsPerUnit` is the local-unit scale the pixel size was chosen for.
  void TextRun(const Affine2& localToWorld, float x, float top, float w, float h, const std::string& text,
               int pixelSize, float pixelsPerUnit, Color color);
};

}  // namespace engine
