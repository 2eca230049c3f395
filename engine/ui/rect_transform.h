#pragma once
// The UI rectangle of an object: anchors in the parent's rectangle, a pivot, a size delta and
// an anchored position. It drives the Transform's local position; a move of the Transform
// itself (a tween, game code) is read back as a new anchored position at the next sync, so
// both views stay one state. A root rectangle (a canvas) has its size delta as its size.
#include "engine/object.h"

namespace engine {

class RectTransform : public ComponentOf<RectTransform> {
 public:
  Vector2 anchorMin{0.5f, 0.5f}, anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};

  Vector2 anchoredPosition();
  void SetAnchoredPosition(Vector2 p);
  // Offsets of the lower-left and upper-right corners from their anchors.
  Vector2 offsetMin();
  Vector2 offsetMax();
  void SetOffsetMin(Vector2 v);
  void SetOffsetMax(Vector2 v);
  void SetSizeWithCurrentAnchors(bool horizontal, float size);
  // Stretch over the whole parent (anchors 0..1, offsets 0).
  void Stretch();

  // The rectangle in local units, the pivot at the origin.
  Rect rect();
  // Corners in world space: bottom-left, top-left, top-right, bottom-right.
  void GetWorldCorners(Vector3 corners[4]);
  // The parent's rectangle, or none for a root.
  RectTransform* parentRect() const;
  // Brings the Transform in line with the anchors (parents first).
  void Sync();

 private:
  Vector2 AnchorReference(const Rect& parent) const;
  Rect ParentRectNow();
  Vector2 mAnchored;
  Vector3 mLastWritten;       // local position as last written by Sync
  Vector2 mLastReference;     // anchor reference it was written against
  bool mSynced = false;
};

}  // namespace engine
