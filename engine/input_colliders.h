#pragma once
// The 2D shapes that make world objects tappable: box, circle and polygon in the object's local
// space (plus an offset). A tap goes to the components of the hit collider's object.
#include <vector>

#include "engine/object.h"

namespace engine {

class Collider2D : public Component {
 public:
  Vector2 offset;
  bool isTrigger = false;
  // Whether a world point lies on the shape.
  bool OverlapPoint(Vector2 world) const;
  // A world point surely inside the shape (where a tap at it lands).
  virtual Vector2 InsidePoint() const;
  // Axis-aligned bounds in local space (offset included).
  virtual Rect LocalBounds() const = 0;

 protected:
  virtual bool ContainsLocal(Vector2 local) const = 0;
};

class BoxCollider2D : public ComponentOf<BoxCollider2D, Collider2D> {
 public:
  Vector2 size{1, 1};
  Rect LocalBounds() const override;

 protected:
  bool ContainsLocal(Vector2 local) const override;
};

class CircleCollider2D : public ComponentOf<CircleCollider2D, Collider2D> {
 public:
  float radius = 0.5f;
  Rect LocalBounds() const override;

 protected:
  bool ContainsLocal(Vector2 local) const override;
};

class PolygonCollider2D : public ComponentOf<PolygonCollider2D, Collider2D> {
 public:
  std::vector<Vector2> points;  // one closed outline, in local units
  Rect LocalBounds() const override;
  Vector2 InsidePoint() const override;

 protected:
  bool ContainsLocal(Vector2 local) const override;
};

}  // namespace engine
