/*
 * Shrinks the object on press and restores the saved scale on release or disable.
 */
#include "game/ui/press_feedback.h"

void PressFeedback::OnPointerDown(const engine::PointerEventData&) {
  // A repeated press must not save the shrunken scale as the rest scale.
  if (mPressed) return;
  mPressed = true;
  mRestScale = transform()->localScale();
  transform()->SetLocalScale({mRestScale.x * pressedScale, mRestScale.y * pressedScale, mRestScale.z});
}

void PressFeedback::OnPointerUp(const engine::PointerEventData&) { Release(); }

void PressFeedback::Release() {
  if (!mPressed) return;
  mPressed = false;
  transform()->SetLocalScale(mRestScale);
}
