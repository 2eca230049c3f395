/*
 * Animates a dialog root by child position, so the order of its first two children matters. Open
 * and Close act on the same content, and each stops the other's scale tween before starting its
 * own.
 */
#include "game/panels/panel_pop.h"

#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

namespace {
constexpr float kBgAlpha = 0.6f;
}

void PanelPop::Open(engine::Transform* root) {
  if (!root || root->childCount() < 2) return;
  if (auto* bg = root->GetChild(0)->GetComponent<engine::Image>()) {
    bg->color.a = 0;
    engine::Tweens::Fade(bg, kBgAlpha, 0.2f);
  }
  engine::Transform* content = root->GetChild(1);
  engine::Tweens::Kill(content);
  content->SetLocalScale({0.8f, 0.8f, 1});
  engine::Tweens::Scale(content, engine::Vector3(1, 1, 1), 0.3f).SetEase(engine::Ease::OutBack);
  if (auto* cg = content->GetComponent<engine::CanvasGroup>()) {
    // Ends a closing fade that may still be running, which would otherwise pull the alpha back
    // down.
    engine::Tweens::Kill(cg);
    cg->alpha = 1;
  }
}

void PanelPop::Close(engine::Transform* root, std::function<void()> call) {
  if (!root || root->childCount() < 2) {
    // Nothing to animate still counts as closed, so the caller's follow-up is not lost.
    if (call) call();
    return;
  }
  if (auto* bg = root->GetChild(0)->GetComponent<engine::Image>()) engine::Tweens::Fade(bg, 0.0f, 0.2f);
  engine::Transform* content = root->GetChild(1);
  engine::Tweens::Kill(content);
  if (auto* cg = content->GetComponent<engine::CanvasGroup>()) engine::Tweens::Fade(cg, 0.0f, 0.2f);
  // Carries the callback because this tween is always started, while both fades depend on optional
  // components.
  engine::Tweens::Scale(content, engine::Vector3(0.8f, 0.8f, 1), 0.2f)
      .SetEase(engine::Ease::InBack)
      .OnComplete(std::move(call));
}
