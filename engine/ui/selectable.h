#pragma once
// Base of tappable UI controls: `interactable`, also switched off by an enclosing CanvasGroup.
// While pressed, the target graphic shows a slightly darker tint.
#include "engine/object.h"

namespace engine {

class Graphic;

class Selectable : public Component {
 public:
  bool interactable = true;
  Graphic* targetGraphic = nullptr;

  bool IsInteractable() const;
  bool pressed() const { return mPressed; }
  void SetPressed(bool pressed) { mPressed = pressed; }
  // Multiplies the target graphic's colour while drawn.
  Color TintFor(const Graphic* g) const;

  void RemapReferences(ReferenceRemapper& r) override;

 private:
  bool mPressed = false;
};

}  // namespace engine
