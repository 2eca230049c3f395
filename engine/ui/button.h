#pragma once
// A button: a tap (press and release on it) invokes onClick when it is interactable.
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/selectable.h"
#include "engine/ui/ui_event.h"

namespace engine {

class Button : public ComponentOf<Button, Selectable>, public IPointerClickHandler {
 public:
  UIEvent<> onClick;
  void OnPointerClick(const PointerEventData& data) override;
  void Awake() override;
};

}  // namespace engine
