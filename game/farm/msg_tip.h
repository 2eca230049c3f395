#pragma once
// One message tip: it shows its text, rises and fades out, then deactivates itself (and goes back
// to its pool when it came from one).
#include <string>

#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Text;
class CanvasGroup;
}  // namespace engine

class MsgTip : public engine::ComponentOf<MsgTip> {
 public:
  engine::Text* txtInfo = nullptr;
  bool isShow = false;
  // A pooled tip goes back to the "UIMsgTip" pool when it has played (a window's own tip stays).
  bool recycleToPool = false;
  // When above 0, the tip's own rectangle (its pill) grows by this much for every line after the
  // first that the message breaks explicitly (a document's location takes three).
  float extraLineHeight = 0;

  void Awake() override;
  // Ignored while the tip is playing.
  void Msg(std::string msg);

  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  void Finish();
  engine::CanvasGroup* mGroup = nullptr;
  float mBaseHeight = -1;
  engine::TweenHandle mFade;
};
