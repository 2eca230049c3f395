#pragma once
// One coin amount tip ("+120", "-300"): it rises a little and then deactivates itself (and goes
// back to its pool when it came from one).
#include <cstdint>

#include "engine/object.h"

namespace engine {
class Text;
}

class UICoinTip : public engine::ComponentOf<UICoinTip> {
 public:
  engine::Text* txtInfo = nullptr;
  bool mIsFly = false;
  // A pooled tip goes back to the "UICoinTip" pool when it has played.
  bool recycleToPool = false;

  // Ignored while the tip is playing.
  void Fly(int32_t value);

  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  void Finish();
};
