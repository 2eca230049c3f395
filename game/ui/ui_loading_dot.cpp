/*
 * Start builds an endless sequence that rewrites the label as its original text plus one, two,
 * three and then no dots, with a pause after each write.
 */
#include "game/ui/ui_loading_dot.h"

#include <cmath>

#include "engine/render/text_layout.h"
#include "engine/ui/text.h"

namespace {
constexpr float kTextTime = 0.01f;
constexpr float kDotWait = 0.25f;
}  // namespace

engine::Tween& UILoadingDot::TextTo(engine::Text* label, std::string value, float duration) {
  // Split into whole characters, so a partial reveal cannot cut a multi-byte one in half.
  const std::u32string chars = engine::DecodeUtf8(value);
  auto write = [label, chars](float fraction) {
    // Rounds up: of 4 characters, fraction 0.3 shows ceil(1.2) = 2, and fraction 1 shows all 4.
    const size_t n = static_cast<size_t>(std::ceil(fraction * static_cast<float>(chars.size())));
    std::string text;
    for (size_t i = 0; i < n && i < chars.size(); ++i) engine::AppendUtf8(text, chars[i]);
    label->SetText(std::move(text));
  };
  // The tweened value is the revealed fraction; it always starts from nothing.
  return engine::Tweens::To([] { return 0.0f; }, write, 1.0f, duration)
      .SetEase(engine::Ease::Linear)
      .SetTarget(label);
}

void UILoadingDot::Start() {
  txt = GetComponent<engine::Text>();
  if (txt == nullptr) return;
  strBase = txt->text();
  engine::Sequence& s = engine::Tweens::CreateSequence();
  for (const char* dots : {".", "..", "...", ""}) {
    s.Append(TextTo(txt, strBase + dots, kTextTime));
    s.AppendInterval(kDotWait);
  }
  s.SetLoops(-1);
  s.SetTarget(this);
  mSequence = s;
}
