#pragma once
// One coin amount tip ("+120", "-300"): it rises a little and then deactivates itself (and goes
// back to its pool when it came from one).
#include <cstdint>

#include "engine/object.h"

namespace engine {
class RectTransform;
class Text;
}

class UICoinTip : public engine::ComponentOf<UICoinTip> {
 public:
  engine::Text* txtInfo = nullptr;
  // The dark pill behind coin and amount: it takes the amount's width, so the amount reads on
  // grass, soil and panels alike.
  engine::RectTransform* trsBg = nullptr;
  static constexpr float kBgPadding = 76;  // coin, gaps and the pill's round ends
  bool mIsFly = false;
  // A pooled tip goes back to the "UICoinTip" pool when it has played.
  bool recycleToPool = false;

  // Ignored while the tip is playing.
  void Fly(int32_t value);
  // Moves the tip sideways as little as needed for its pill to lie inside `area` (a margin of 8).
  void KeepInside(engine::RectTransform* area);

  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  void Finish();
};
