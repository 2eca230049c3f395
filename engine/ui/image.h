#pragma once
// A UI picture: its sprite stretched over the rectangle (Simple), with nine-slice borders kept
// at their size (Sliced), or cut to a fill amount (Filled, horizontal or vertical). No sprite
// draws a plain rectangle of the colour. Sprite pixels are canvas units.
#include "engine/render/sprite.h"
#include "engine/ui/graphic.h"

namespace engine {

class Image : public ComponentOf<Image, Graphic> {
 public:
  enum class Type { Simple, Sliced, Filled };
  enum class FillMethod { Horizontal, Vertical };
  enum class OriginHorizontal { Left = 0, Right = 1 };

  Sprite* sprite = nullptr;
  Type type = Type::Simple;
  FillMethod fillMethod = FillMethod::Horizontal;
  int fillOrigin = 0;  // horizontal: 0 left, 1 right; vertical: 0 bottom, 1 top
  float fillAmount = 1;
  bool fillCenter = true;
  bool preserveAspect = false;

  // The rectangle takes the sprite's size.
  void SetNativeSize();
  void DrawGraphic(DrawContext& ctx) override;
};

}  // namespace engine
