/*
 * Keeps a toggle's state and its graphic in step: SetIsOn goes through SetIsOnWithoutNotify before
 * it calls the listeners, so they already see the new state.
 */
#include "engine/ui/toggle.h"

#include "engine/ui/graphic.h"

namespace engine {

void Toggle::RemapReferences(ReferenceRemapper& r) {
  r(graphic);
  Selectable::RemapReferences(r);
}

void Toggle::Awake() {
  // A target graphic that was set beforehand is kept.
  if (!targetGraphic) targetGraphic = GetComponent<Graphic>();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (graphic) graphic->SetEnabled(mIsOn);
}

void Toggle::SetIsOnWithoutNotify(bool value) {
  mIsOn = value;
  ShowGraphic();
}

void Toggle::SetIsOn(bool value) {
  if (value == mIsOn) return;
  SetIsOnWithoutNotify(value);
  onValueChanged.Invoke(mIsOn);
}

void Toggle::OnPointerClick(const PointerEventData&) {
  if (!IsInteractable()) return;
  SetIsOn(!mIsOn);
}

}  // namespace engine
