#pragma once
// A configurable pop-up animation (scale, spread, turn or slide in and out, with the whole object
// fading) that can open by itself when created and close itself after a while, then deactivate or
// destroy its object.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/ease.h"
#include "engine/object.h"

namespace engine {
class CanvasGroup;
class Image;
}  // namespace engine

class UIPopAnimate : public engine::ComponentOf<UIPopAnimate> {
 public:
  enum class ANIMATE_STATE : int32_t {
    NONE = 0, FADE = 1, SCALE = 2, SPREAD = 3, ROTATE_X = 4, ROTATE_Y = 5, ROTATE_Z = 6,
    MOVE_UP = 7, MOVE_DOWN = 8, MOVE_RIGHT = 9, MOVE_LEFT = 10,
  };

  engine::Image* darkImage = nullptr;
  engine::GameObject* content = nullptr;  // left empty, the object itself moves
  bool isAutoStartAnimate = true;
  ANIMATE_STATE animatePopIn = ANIMATE_STATE::SCALE;
  engine::Ease easePopIn = engine::Ease::InOutBack;
  float speedPopIn = 0.5f;
  float easeValuePopIn = 0.3f;
  bool isAutoEndAnimate = true;
  ANIMATE_STATE animatePopOut = ANIMATE_STATE::SCALE;
  engine::Ease easePopOut = engine::Ease::InOutBack;
  float speedPopOut = 0.5f;
  float easeValuePopOut = 0.3f;
  float delayStartTime = 0;
  float delayEndTime = 0.5f;
  bool isFadeOutDestroy = true;
  bool isFadeOutDisable = false;
  engine::CanvasGroup* canvasGroup = nullptr;
  std::function<void()> callbackAction;

  void Awake() override;
  void OnDestroy() override;

  void PopStart() { OnPlayAnimationIn(); }
  void PopEnd() { OnPlayAnimationOut(); }
  void PopEnd(std::function<void()> action);
  void OnPlayAnimationIn();
  void OnPlayAnimationOut();

  // Every tween this component starts on its object carries this id.
  const std::string& tweenId() const { return mTweenId; }

  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  engine::Transform* Moving() const;
  void OnOutComplete();
  std::string mTweenId;
};
