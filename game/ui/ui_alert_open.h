#pragma once
// The pop-up animation of the game's panels: the darkened background (child 0) fades in while the
// content (child 1, with a canvas group) grows from 80 % with a slight overshoot; closing fades
// both out, shrinks the content to 80 % and then runs the window's own callback.
#include <cstdint>
#include <functional>

#include "engine/object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

enum class E_AlertOpenType : int32_t { Scale = 0, BottomUp = 1 };

class UIAlertOpen : public engine::ComponentOf<UIAlertOpen> {
 public:
  engine::Image* imgBg = nullptr;
  engine::Transform* trsContainer = nullptr;
  engine::CanvasGroup* canvasGroup = nullptr;
  E_AlertOpenType mOpenType = E_AlertOpenType::Scale;

  void Awake() override;

  // Scale runs ActScale; BottomUp changes nothing on screen.
  void Open(E_AlertOpenType inOpenType);
  void ActScale();
  // `call` runs once, when the content has finished shrinking (about 0.5 s later).
  void Close(std::function<void()> call);

  void RemapReferences(engine::ReferenceRemapper& r) override;
};
