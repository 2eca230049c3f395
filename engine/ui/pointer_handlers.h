#pragma once
// What a component implements to hear taps. A UI tap goes to the nearest object at or above the
// hit graphic with a click handler; a world tap to the components of the hit collider's object.
#include "engine/math.h"

namespace engine {

class GameObject;

struct PointerEventData {
  Vector2 position;                  // screen pixels from the bottom-left
  Vector2 pressPosition;
  GameObject* pointerPress = nullptr;  // the object the click goes to
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(const PointerEventData& data) = 0;
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(const PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(const PointerEventData& data) = 0;
};

}  // namespace engine
