/*
 * Decides whether a control can be used and how its target graphic is tinted; the tint for a
 * control that cannot be used wins over the pressed one.
 */
#include "engine/ui/selectable.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace engine {

void Selectable::RemapReferences(ReferenceRemapper& r) { r(targetGraphic); }

bool Selectable::IsInteractable() const {
  return interactable && isActiveAndEnabled() && CanvasGroup::InteractableAt(gameObject());
}

Color Selectable::TintFor(const Graphic* g) const {
  if (g != targetGraphic) return Color::white();
  if (!IsInteractable()) return Color(0.78f, 0.78f, 0.78f, 0.5f);
  if (mPressed) return Color(0.78f, 0.78f, 0.78f, 1);
  return Color::white();
}

}  // namespace engine
