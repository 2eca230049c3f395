/*
 * Turns an image's settings into textured quads in the rectangle's local space. DrawGraphic first
 * fits the rectangle to the sprite's aspect if asked, then either hands over to Sliced for up to
 * nine quads or cuts rectangle and texture coordinates by the same fraction and draws one.
 */
#include "engine/ui/image.h"

#include <algorithm>

#include "engine/ui/rect_transform.h"

namespace engine {

void Image::SetNativeSize() {
  RectTransform* rt = rectTransform();
  if (!sprite || !rt) return;
  rt->SetSizeWithCurrentAnchors(true, sprite->width);
  rt->SetSizeWithCurrentAnchors(false, sprite->height);
}

namespace {

void Sliced(DrawContext& ctx, const Affine2& m, const Rect& r, const Sprite& s, Color c, float gray, bool center) {
  SpriteBorder b = s.border;
  // Borders larger than the rectangle shrink together, as a too-small panel still shows its frame.
  float fx = b.left + b.right > r.width && b.left + b.right > 0 ? r.width / (b.left + b.right) : 1;
  // Borders of 30 and 30 in a height of 40 are scaled by 40 / 60, so they meet at 20 each and the
  // middle row has no height.
  float fy = b.bottom + b.top > r.height && b.bottom + b.top > 0 ? r.height / (b.bottom + b.top) : 1;
  float xs[4] = {r.xMin(), r.xMin() + b.left * fx, r.xMax() - b.right * fx, r.xMax()};
  float ys[4] = {r.yMin(), r.yMin() + b.bottom * fy, r.yMax() - b.top * fy, r.yMax()};
  float us[4] = {0, b.left / s.width, 1 - b.right / s.width, 1};
  float vs[4] = {1, 1 - b.bottom / s.height, b.top / s.height, 0};  // v runs down the picture
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if (i == 1 && j == 1 && !center) continue;
      Rect piece(xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]);
      // Rows go upwards while v goes down, so the piece's upper edge, vs[j + 1], is passed as v0.
      ctx.Quad(m, piece, &s, UvRect{us[i], vs[j + 1], us[i + 1], vs[j]}, c, gray);
    }
}

}  // namespace

void Image::DrawGraphic(DrawContext& ctx) {
  RectTransform* rt = rectTransform();
  if (!rt) return;
  Rect r = rt->rect();
  Affine2 m = transform()->localToWorld();
  float gray = grayRatio();
  if (sprite && preserveAspect && type == Type::Simple && sprite->height > 0 && r.height > 0) {
    float want = sprite->width / sprite->height;
    // A sprite of 100 x 50 wants 2; in a rectangle of 300 x 100 the ratio is 3, so the height
    // stays and the width becomes 200, centred.
    if (r.width / r.height > want) {
      float w = r.height * want;
      r = Rect(r.center().x - w / 2, r.y, w, r.height);
    } else {
      float h = r.width / want;
      r = Rect(r.x, r.center().y - h / 2, r.width, h);
    }
  }
  // Without a sprite or borders there is nothing to slice, and the image falls through to the
  // single quad below.
  if (type == Type::Sliced && sprite && !sprite->border.IsZero()) {
    Sliced(ctx, m, r, *sprite, color, gray, fillCenter);
    return;
  }
  UvRect uv;
  if (type == Type::Filled) {
    float f = Mathf::Clamp01(fillAmount);
    if (f <= 0) return;
    if (fillMethod == FillMethod::Horizontal) {
      float w = r.width * f;
      if (fillOrigin == 1) {
        r = Rect(r.xMax() - w, r.y, w, r.height);
        // The texture is cut on the same side as the rectangle, so the picture is revealed and not
        // squeezed: f = 0.25 draws the right quarter with u from 0.75 to 1.
        uv.u0 = 1 - f;
      } else {
        r.width = w;
        uv.u1 = f;
      }
    } else {
      float h = r.height * f;
      if (fillOrigin == 1) {
        r = Rect(r.x, r.yMax() - h, r.width, h);
        uv.v1 = f;
      } else {
        r.height = h;
        uv.v0 = 1 - f;
      }
    }
  }
  ctx.Quad(m, r, sprite, uv, color, gray);
}

}  // namespace engine
