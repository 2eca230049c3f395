/*
 * Compares a new draw list with the one last presented and reports whether drawing it could change
 * the screen. Items are matched by position in the list; a differing pair matters unless both its
 * old and new areas lie under a later, unchanged, opaque item. Areas that may be touched are
 * rounded outward and areas that cover are rounded inward, so a doubtful case leads to a redraw.
 */
#include "engine/frame_presenter.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

namespace {

// Linear filtering and the backend's snapping to whole pixels reach about a pixel further.
constexpr float kBleed = 1.5f;

}  // namespace

// Floats are compared exactly, so even the smallest move or colour step counts as a change.
bool FramePresenter::SameItem(const DrawItem& a, const DrawItem& b) {
  return a.kind == b.kind && a.sprite == b.sprite && a.uv.u0 == b.uv.u0 && a.uv.v0 == b.uv.v0 &&
         a.uv.u1 == b.uv.u1 && a.uv.v1 == b.uv.v1 && a.text == b.text && a.pixelSize == b.pixelSize &&
         a.scaleX == b.scaleX && a.scaleY == b.scaleY && a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h &&
         a.angle == b.angle && a.cx == b.cx && a.cy == b.cy && a.flipX == b.flipX && a.flipY == b.flipY &&
         a.color == b.color && a.gray == b.gray && a.clip == b.clip;
}

FramePresenter::Box FramePresenter::Reach(const DrawItem& it) {
  // An empty box counts as hidden, so an item that stays fully transparent can change without
  // causing a redraw.
  if (it.color.a <= 0) return Box();  // not drawn at all
  float x0 = it.x, y0 = it.y, x1 = it.x + it.w, y1 = it.y + it.h;
  if (it.kind == DrawItem::Kind::Text) {
    // The rendered run can stand out of its laid-out box by its glyphs' overhang.
    const float pad = static_cast<float>(it.pixelSize) * std::max(std::fabs(it.scaleX), std::fabs(it.scaleY));
    x0 -= pad;
    y0 -= pad;
    x1 += pad;
    y1 += pad;
  }
  // The angle is in degrees and the corners turn about (cx, cy). A 10 by 4 quad at the origin,
  // turned 90 degrees about (5, 2), spans x 3 to 7 and y -3 to 7.
  if (it.angle != 0) {
    const float rad = it.angle * 3.14159265358979f / 180.0f;
    const float cs = std::cos(rad), sn = std::sin(rad);
    const float xs[4] = {x0, x1, x1, x0}, ys[4] = {y0, y0, y1, y1};
    float nx0 = 1e30f, ny0 = 1e30f, nx1 = -1e30f, ny1 = -1e30f;
    for (int i = 0; i < 4; ++i) {
      const float dx = xs[i] - it.cx, dy = ys[i] - it.cy;
      const float px = it.cx + dx * cs - dy * sn, py = it.cy + dx * sn + dy * cs;
      nx0 = std::min(nx0, px);
      ny0 = std::min(ny0, py);
      nx1 = std::max(nx1, px);
      ny1 = std::max(ny1, py);
    }
    x0 = nx0, y0 = ny0, x1 = nx1, y1 = ny1;
  }
  // Width or height may be negative, so the corners are sorted before the margin is added.
  Box b{std::min(x0, x1) - kBleed, std::min(y0, y1) - kBleed, std::max(x0, x1) + kBleed, std::max(y0, y1) + kBleed};
  // Clipping comes after the margin, since nothing is drawn beyond the clip; an item wholly
  // outside it ends up with an empty box.
  if (it.clip.enabled) {
    b.x0 = std::max(b.x0, static_cast<float>(it.clip.x));
    b.y0 = std::max(b.y0, static_cast<float>(it.clip.y));
    b.x1 = std::min(b.x1, static_cast<float>(it.clip.x + it.clip.w));
    b.y1 = std::min(b.y1, static_cast<float>(it.clip.y + it.clip.h));
  }
  return b;
}

FramePresenter::Box FramePresenter::Cover(const DrawItem& it) const {
  if (it.kind != DrawItem::Kind::Quad || it.angle != 0 || it.color.a < 1) return Box();
  if (it.sprite && (!mOpaqueSprite || !mOpaqueSprite(*it.sprite, it.uv))) return Box();
  float x0 = std::min(it.x, it.x + it.w), x1 = std::max(it.x, it.x + it.w);
  float y0 = std::min(it.y, it.y + it.h), y1 = std::max(it.y, it.y + it.h);
  // The margin shrinks this box while Reach grows its own. A quad from 0 to 100 covers 1.5 to
  // 98.5, which hides one from 10 to 20 (reach 8.5 to 21.5) but not one starting at 2 (reach from
  // 0.5).
  Box b{x0 + kBleed, y0 + kBleed, x1 - kBleed, y1 - kBleed};
  if (it.clip.enabled) {
    b.x0 = std::max(b.x0, static_cast<float>(it.clip.x));
    b.y0 = std::max(b.y0, static_cast<float>(it.clip.y));
    b.x1 = std::min(b.x1, static_cast<float>(it.clip.x + it.clip.w));
    b.y1 = std::min(b.y1, static_cast<float>(it.clip.y + it.clip.h));
  }
  return b;
}

bool FramePresenter::Hidden(const Box& box, size_t index, const DrawList& frame) const {
  if (box.empty()) return true;
  const auto& now = frame.items();
  const auto& before = mShown.items();
  // Later items are painted on top, so only they can hide this one. Indexing both lists with j
  // relies on Changed having found their sizes equal.
  for (size_t j = index + 1; j < now.size(); ++j) {
    if (!SameItem(now[j], before[j])) continue;
    const Box c = Cover(now[j]);
    // One item must cover the whole box; several that cover it only together do not count.
    if (!c.empty() && c.x0 <= box.x0 && c.y0 <= box.y0 && c.x1 >= box.x1 && c.y1 >= box.y1) return true;
  }
  return false;
}

bool FramePresenter::Changed(const DrawList& frame) const {
  if (!mValid || !(frame.clearColor == mShown.clearColor)) return true;
  const auto& now = frame.items();
  const auto& before = mShown.items();
  if (now.size() != before.size()) return true;
  for (size_t i = 0; i < now.size(); ++i) {
    if (SameItem(now[i], before[i])) continue;
    // Both places must be hidden: an item that slides from view to behind a dialog still has to be
    // erased where it was.
    if (!Hidden(Reach(before[i]), i, frame) || !Hidden(Reach(now[i]), i, frame)) return true;
  }
  return false;
}

void FramePresenter::Presented(DrawList& frame) {
  std::swap(mShown, frame);
  mValid = true;
}

}  // namespace engine
