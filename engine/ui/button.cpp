/*
 * Picks a target graphic from its own object when none is set and forwards clicks to onClick while
 * interactable.
 */
#include "engine/ui/button.h"

#include "engine/ui/graphic.h"

namespace engine {

void Button::Awake() {
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
}

void Button::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  onClick.Invoke();
}

}  // namespace engine
