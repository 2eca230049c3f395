/*
 * Keeps the anchored position and the Transform's local position in step, and derives the size
 * from the parent's rectangle. Sync runs parents first, adopts a local position that changed since
 * its last write, then writes reference plus anchored position and remembers both for the next
 * comparison. Position getters and setters go through Sync; rect() needs only anchors, pivot, size
 * delta and the parent's rectangle.
 */
#include "engine/ui/rect_transform.h"

namespace engine {

RectTransform* RectTransform::parentRect() const {
  Transform* p = transform()->parent();
  return p ? p->gameObject()->GetComponent<RectTransform>() : nullptr;
}

Rect RectTransform::ParentRectNow() {
  RectTransform* p = parentRect();
  return p ? p->rect() : Rect();
}

Vector2 RectTransform::AnchorReference(const Rect& parent) const {
  Vector2 lo{parent.x + anchorMin.x * parent.width, parent.y + anchorMin.y * parent.height};
  Vector2 hi{parent.x + anchorMax.x * parent.width, parent.y + anchorMax.y * parent.height};
  // The pivot picks the point between the anchors: anchors 0.25 and 0.75 in a width of 200 from x
  // = 0 give 50 and 150, and pivot 0.5 gives 100.
  return {lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
}

void RectTransform::Sync() {
  if (RectTransform* p = parentRect()) p->Sync();
  Vector3 local = transform()->localPosition();
  if (mSynced && (local.x != mLastWritten.x || local.y != mLastWritten.y)) {
    // Someone moved the Transform: that move is the new anchored position.
    mAnchored = Vector2(local.x, local.y) - mLastReference;
  } else if (!mSynced && (local.x != 0 || local.y != 0) && mAnchored.x == 0 && mAnchored.y == 0) {
    // At the first sync a position already on the Transform is adopted, but only while no anchored
    // position is set.
    mAnchored = Vector2(local.x, local.y) - AnchorReference(ParentRectNow());
  }
  Vector2 ref = AnchorReference(ParentRectNow());
  Vector3 wanted{ref.x + mAnchored.x, ref.y + mAnchored.y, local.z};
  if (wanted.x != local.x || wanted.y != local.y) transform()->SetLocalPosition(wanted);
  mLastWritten = transform()->localPosition();
  // A later move is measured against this reference, so a change of anchors or parent size in
  // between does not get mixed into the anchored position.
  mLastReference = ref;
  mSynced = true;
}

Vector2 RectTransform::anchoredPosition() {
  Sync();
  return mAnchored;
}

void RectTransform::SetAnchoredPosition(Vector2 p) {
  // Takes in a pending move of the Transform first; otherwise the second Sync would find that move
  // and overwrite p with it.
  Sync();
  mAnchored = p;
  Sync();
}

Rect RectTransform::rect() {
  Rect parent = ParentRectNow();
  float w = (anchorMax.x - anchorMin.x) * parent.width + sizeDelta.x;
  float h = (anchorMax.y - anchorMin.y) * parent.height + sizeDelta.y;
  return Rect(-pivot.x * w, -pivot.y * h, w, h);
}

Vector2 RectTransform::offsetMin() {
  Vector2 a = anchoredPosition();
  return {a.x - sizeDelta.x * pivot.x, a.y - sizeDelta.y * pivot.y};
}

Vector2 RectTransform::offsetMax() {
  Vector2 a = anchoredPosition();
  return {a.x + sizeDelta.x * (1 - pivot.x), a.y + sizeDelta.y * (1 - pivot.y)};
}

void RectTransform::SetOffsetMin(Vector2 v) {
  Vector2 offset = v - offsetMin();
  // Size and position change together so that the upper-right corner stays: an offset of 10 at
  // pivot 0.5 takes 10 off the size and moves the position by 5.
  sizeDelta -= offset;
  SetAnchoredPosition(anchoredPosition() + Vector2(offset.x * (1 - pivot.x), offset.y * (1 - pivot.y)));
}

void RectTransform::SetOffsetMax(Vector2 v) {
  Vector2 offset = v - offsetMax();
  sizeDelta += offset;
  SetAnchoredPosition(anchoredPosition() + Vector2(offset.x * pivot.x, offset.y * pivot.y));
}

// Solves the size formula of rect() for the size delta. The anchored position is left alone, so
// the rectangle grows or shrinks around its pivot.
void RectTransform::SetSizeWithCurrentAnchors(bool horizontal, float size) {
  Rect parent = ParentRectNow();
  if (horizontal)
    sizeDelta.x = size - (anchorMax.x - anchorMin.x) * parent.width;
  else
    sizeDelta.y = size - (anchorMax.y - anchorMin.y) * parent.height;
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  sizeDelta = {0, 0};
  SetAnchoredPosition({0, 0});
}

void RectTransform::GetWorldCorners(Vector3 corners[4]) {
  Sync();
  Rect r = rect();
  Affine2 m = transform()->localToWorld();
  Vector2 pts[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()}, {r.xMax(), r.yMin()}};
  float z = transform()->position().z;
  for (int i = 0; i < 4; ++i) {
    Vector2 w = m.Apply(pts[i]);
    corners[i] = {w.x, w.y, z};
  }
}

}  // namespace engine
