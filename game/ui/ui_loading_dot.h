#pragma once
// Makes a caption such as "加载中" cycle through one, two and three dots and back, for as long as its
// label lives: one looping sequence of four 0.26 s steps (1.04 s a cycle).
#include <string>

#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Text;
}  // namespace engine

class UILoadingDot : public engine::ComponentOf<UILoadingDot> {
 public:
  engine::Text* txt = nullptr;
  std::string strBase;  // the label's text as built, without dots

  void Start() override;
  void OnDestroy() override { mSequence.Kill(); }
  void RemapReferences(engine::ReferenceRemapper& r) override { r(txt); }

  // Writes `value` into the label over `duration`, revealing it character by character.
  static engine::Tween& TextTo(engine::Text* label, std::string value, float duration);

 private:
  engine::TweenHandle mSequence;
};
