/*
 * Awake finds the background and the content by child position; Open and Close then start separate
 * routines, side by side, for the background's alpha, the content's scale and, on closing, the
 * group's alpha.
 */
#include "game/ui/ui_alert_open.h"

#include "engine/ease.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/amn_common.h"

using engine::Ease;

namespace {
constexpr float kDelay = 0.001f;  // the tweens start on the next frame
constexpr float kBgAlpha = 0.6f;
constexpr float kContentRate = 0.8f;
}  // namespace

void UIAlertOpen::Awake() {
  engine::Transform* root = transform();
  if (root->childCount() > 0) imgBg = root->GetChild(0)->gameObject()->GetComponent<engine::Image>();
  if (root->childCount() > 1) {
    trsContainer = root->GetChild(1);
    canvasGroup = trsContainer->gameObject()->GetComponent<engine::CanvasGroup>();
  }
  // Recorded here, before any animation of this component has changed the content's scale.
  AmnCommon::Instance().RecordInitLocalScale(trsContainer);
}

void UIAlertOpen::Open(E_AlertOpenType inOpenType) {
  mOpenType = inOpenType;
  if (inOpenType == E_AlertOpenType::Scale) ActScale();
}

void UIAlertOpen::ActScale() {
  AmnCommon& amn = AmnCommon::Instance();
  // Close fades this alpha to 0, so a panel opened again must be set back to 1 to be seen.
  if (canvasGroup) canvasGroup->alpha = 1;
  if (imgBg) StartRoutine(amn.FadeImage(imgBg, 0, kBgAlpha, 0.5f, Ease::InOutSine, kDelay));
  StartRoutine(amn.ScaleLocalOffsetByRecord(trsContainer, kContentRate, 0.6f, Ease::OutBack, kDelay));
}

void UIAlertOpen::Close(std::function<void()> call) {
  AmnCommon& amn = AmnCommon::Instance();
  if (imgBg) StartRoutine(amn.FadeImage(imgBg, kBgAlpha, 0, 0.5f, Ease::InOutSine, kDelay));
  if (trsContainer) {
    // The shrink is relative to the scale at this moment: from 1 it ends at 0.8, from 0.5 at 0.4.
    const engine::Vector3 now = trsContainer->localScale();
    StartRoutine(amn.ScaleLocal(trsContainer, now, now * kContentRate, 0.5f, Ease::InOutSine, kDelay, false,
                                std::move(call)));
  }
  // Same delay and length as the shrink, so the content is faded out by the time the callback
  // runs.
  if (canvasGroup) StartRoutine(amn.FadeCanvasGroup(canvasGroup, 1, 0, 0.5f, Ease::InOutSine, kDelay));
}

void UIAlertOpen::RemapReferences(engine::ReferenceRemapper& r) {
  r(imgBg);
  r(trsContainer);
  r(canvasGroup);
}
