/*
 * Runs the pop-up as tweens on the moving transform and on the group's alpha. Awake starts the
 * opening, at once or after a delay; its completion can schedule the closing, and the closing's
 * completion disables or destroys the object and runs the callback. The ease values set how far
 * the start and end poses lie from rest.
 */
#include "game/ui/ui_pop_animate.h"

#include "engine/application.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

using engine::Ease;
using engine::Transform;
using engine::Vector3;
namespace Tweens = engine::Tweens;
using State = UIPopAnimate::ANIMATE_STATE;

namespace {
Vector3 Uniform(float v) { return Vector3(v, v, v); }

// The turn about one axis (the other two zero), degrees.
Vector3 TurnAbout(State axis, float degrees) {
  if (axis == State::ROTATE_X) return Vector3(degrees, 0, 0);
  if (axis == State::ROTATE_Y) return Vector3(0, degrees, 0);
  return Vector3(0, 0, degrees);
}

bool IsTurn(State s) { return s == State::ROTATE_X || s == State::ROTATE_Y || s == State::ROTATE_Z; }
}  // namespace

void UIPopAnimate::Awake() {
  // The instance ID sets this component's tweens apart, so killing by id leaves other pop-ups
  // running.
  mTweenId = "UIPopAnimate#" + std::to_string(GetInstanceID());
  canvasGroup = GetComponent<engine::CanvasGroup>();
  // Both play methods use the group without a null check, so it has to exist before either runs.
  if (!canvasGroup) canvasGroup = gameObject()->AddComponent<engine::CanvasGroup>();
  if (!isAutoStartAnimate) return;
  if (delayStartTime <= 0) {
    OnPlayAnimationIn();
  } else {
    // Hidden during the wait; otherwise the panel would be visible first and vanish when the
    // opening sets its alpha to 0.
    canvasGroup->alpha = 0;
    Invoke([this] { OnPlayAnimationIn(); }, delayStartTime);
  }
}

// The completion callbacks capture this, so they must not outlive the component.
void UIPopAnimate::OnDestroy() { Tweens::Kill(mTweenId, false); }

Transform* UIPopAnimate::Moving() const { return content ? content->transform() : transform(); }

void UIPopAnimate::PopEnd(std::function<void()> action) {
  // Stored before the closing starts, because OnOutComplete looks for it when the motion ends.
  callbackAction = std::move(action);
  OnPlayAnimationOut();
}

void UIPopAnimate::OnPlayAnimationIn() {
  const float d = speedPopIn, a = easeValuePopIn;
  const float H = static_cast<float>(engine::Screen::height), W = static_cast<float>(engine::Screen::width);
  if (darkImage) {
    // The image's own alpha is the fade's target, so it is read before being zeroed.
    const float alpha = darkImage->color.a;
    darkImage->color.a = 0;
    Tweens::Fade(darkImage, alpha, d);
  }
  canvasGroup->alpha = 0;
  Tweens::Fade(canvasGroup, 1, d).SetId(mTweenId);

  Transform* t = Moving();
  engine::Tween* motion = nullptr;
  switch (animatePopIn) {
    case State::SCALE:
      // With a = 0.3 the object grows from 0.7 to 1.
      t->SetLocalScale(Uniform(1 - a));
      motion = &Tweens::Scale(t, 1.0f, d);
      break;
    case State::SPREAD:
      // With a = 0.3 the object starts at 2.5 and shrinks to 1.
      t->SetLocalScale(Uniform(1 + 5 * a));
      motion = &Tweens::Scale(t, 1.0f, d);
      break;
    case State::ROTATE_X:
    case State::ROTATE_Y:
    case State::ROTATE_Z:
      // With a = 0.3 the turn starts at (0.3 - 0.5) * 360 = -72 degrees; 0.5 gives no turn at all.
      t->SetLocalEulerAngles(TurnAbout(animatePopIn, (a - 0.5f) * 360));
      motion = &Tweens::LocalRotate(t, Vector3::zero(), d);
      break;
    case State::MOVE_UP:
    case State::MOVE_DOWN: {
      const Vector3 p = t->localPosition();
      // The state names the direction of travel: MOVE_UP with a = 0.3 on a screen 1920 high starts
      // 576 lower. The slide ends at local y 0.
      const float shift = animatePopIn == State::MOVE_UP ? -a * H : a * H;
      t->SetLocalPosition(Vector3(p.x, p.y + shift, t->position().z));
      motion = &Tweens::LocalMoveY(t, 0, d);
      break;
    }
    case State::MOVE_RIGHT:
    case State::MOVE_LEFT: {
      const Vector3 p = t->localPosition();
      const float shift = animatePopIn == State::MOVE_RIGHT ? -a * W : a * W;
      t->SetLocalPosition(Vector3(p.x + shift, p.y, t->position().z));
      motion = &Tweens::LocalMoveX(t, 0, d);
      break;
    }
    default:
      // NONE and FADE land here: scaling from 1 to 1 shows nothing, yet lasts d and so gives the
      // completion below something to hang on.
      t->SetLocalScale(Vector3::one());
      motion = &Tweens::Scale(t, 1.0f, d);
      break;
  }
  motion->SetEase(easePopIn).SetId(mTweenId);
  // The wait counts from the end of the motion: with the defaults, closing begins about 1 s after
  // the opening started.
  if (isAutoEndAnimate) motion->OnComplete([this] { Invoke([this] { OnPlayAnimationOut(); }, delayEndTime); });
}

void UIPopAnimate::OnPlayAnimationOut() {
  const float d = speedPopOut, a = easeValuePopOut;
  const float H = static_cast<float>(engine::Screen::height), W = static_cast<float>(engine::Screen::width);
  Tweens::Fade(canvasGroup, 0, d).SetId(mTweenId);

  Transform* t = Moving();
  engine::Tween* motion = nullptr;
  if (animatePopOut == State::SCALE) {
    motion = &Tweens::Scale(t, 1 - a, d);  // the library's default curve
  } else if (animatePopOut == State::SPREAD) {
    motion = &Tweens::Scale(t, 1 + 5 * a, d).SetEase(easePopOut);
  } else if (IsTurn(animatePopOut)) {
    motion = &Tweens::LocalRotate(t, TurnAbout(animatePopOut, (a - 0.5f) * 360), d).SetEase(easePopOut);
  } else if (animatePopOut == State::MOVE_UP || animatePopOut == State::MOVE_DOWN) {
    // The shift is added to the current position and keeps the opening's direction, so MOVE_UP
    // also leaves upwards.
    const float shift = animatePopOut == State::MOVE_UP ? a * H : -a * H;
    motion = &Tweens::LocalMoveY(t, t->localPosition().y + shift, d).SetEase(easePopOut);
  } else if (animatePopOut == State::MOVE_RIGHT || animatePopOut == State::MOVE_LEFT) {
    const float shift = animatePopOut == State::MOVE_RIGHT ? a * W : -a * W;
    motion = &Tweens::LocalMoveX(t, t->localPosition().x + shift, d).SetEase(easePopOut);
  } else {
    // Keeps motion non-null for the other states, so OnOutComplete still runs after d.
    motion = &Tweens::Scale(t, 1.0f, d);
  }
  motion->SetId(mTweenId).OnComplete([this] { OnOutComplete(); });
}

void UIPopAnimate::OnOutComplete() {
  // Disabling wins when both flags are set, and the object is then not destroyed here.
  if (isFadeOutDisable) {
    gameObject()->SetActive(false);
    if (callbackAction) callbackAction();
    return;
  }
  if (!isFadeOutDestroy) return;
  // The short delay lets the callback below run while the object still exists.
  Invoke([this] { engine::GameObject::Destroy(gameObject()); }, 0.1f);
  if (callbackAction) {
    // Moved out and cleared first, so the callback can store a new one without replacing the
    // function that is running.
    std::function<void()> action = std::move(callbackAction);
    callbackAction = nullptr;
    action();
  }
}

void UIPopAnimate::RemapReferences(engine::ReferenceRemapper& r) {
  r(darkImage);
  r(content);
  r(canvasGroup);
}
