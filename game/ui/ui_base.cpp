/*
 * Plays the UIPopAnimate beside the window; Init redraws first, so the animation starts on
 * refreshed content.
 */
#include "game/ui/ui_base.h"

#include "game/ui/ui_pop_animate.h"

void UIBase::AnimateEnter() {
  if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopStart();
}

void UIBase::AnimateExit() {
  if (auto* pop = GetComponent<UIPopAnimate>()) pop->PopEnd();
}

void UIBase::Init() {
  Refresh();
  AnimateEnter();
}
