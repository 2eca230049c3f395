#pragma once
// The tweening library: tweens of values through setters, moves, jumps, scales, rotations and fades,
// delays, loops and sequences, stepped once a frame by one manager in a stable order.
//
//   Tweens::LocalMoveY(trs, 200, 0.7f).SetEase(Ease::OutSine).OnComplete([this] { ... });
//   Sequence& s = Tweens::CreateSequence();
//   s.AppendInterval(0.5f); s.Append(Tweens::Fade(group, 0, 0.5f)); s.AppendCallback([] { ... });
//
// Rules the game relies on:
// - A tween created during a frame takes its first step in the next frame's tween phase and reads its
//   start value then (inside a sequence: when the sequence reaches it). That first step already
//   moves it by that frame's time.
// - An update callback runs after the tween has written its value.
// - Tweens go on while their target is inactive and stop, without callbacks, once it is destroyed
//   (the shorthands set the target; To() tweens take SetTarget for a component they write to).
// - A `Tween&` stays valid until the end of the frame it was killed or completed in; keep a
//   TweenHandle to refer to a tween across frames.
// - A completed tween is dropped unless SetAutoKill(false): a kept sequence can be appended to later
//   and plays the new part from where it stood.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ease.h"
#include "engine/math.h"

namespace engine {

class Object;
struct ObjectLife;
class Transform;
class Sequence;

enum class LoopType { Restart, Yoyo };

class Tween {
 public:
  virtual ~Tween() = default;
  Tween(const Tween&) = delete;
  Tween& operator=(const Tween&) = delete;

  Tween& SetEase(Ease ease);
  Tween& SetDelay(float seconds);
  // loops < 0: without end.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  Tween& SetId(std::string id);
  Tween& SetTarget(const Object* target);
  // false keeps the tween after it completes (it can then be restarted or, for a sequence, appended to).
  Tween& SetAutoKill(bool autoKill);
  Tween& SetUpdate(bool ignoreTimeScale);
  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // complete = true first jumps to the end (end values and completion callback).
  void Kill(bool complete = false);
  void Complete();
  void Pause() { mPlaying = false; }
  void Play() { mPlaying = true; }
  void Restart();

  bool IsActive() const { return !mKilled; }
  bool IsPlaying() const { return !mKilled && mPlaying && !mComplete; }
  bool IsComplete() const { return mComplete; }
  float Duration(bool includeLoops = true) const;
  float Elapsed() const { return mPosition; }
  const std::string& id() const { return mId; }
  const Object* target() const { return mTarget; }
  bool TargetAlive() const;

 protected:
  Tween() = default;
  // Reads start values (first time the tween is reached).
  virtual void Startup() {}
  // Writes the values for an eased fraction.
  virtual void Apply(float eased) {}
  // Moves the tween to `position` seconds from its beginning (delay included).
  virtual void Goto(float position);
  // The part of Goto every kind shares: records the position, drops a tween whose target is gone,
  // waits out the delay and starts the tween once. False when there is nothing more to do.
  bool Reach(float position);
  virtual void ResetForLoop() { mComplete = false; }
  void FinishIfDone(bool done, float clampPosition);
  void KillNow();

  float mDuration = 0;
  float mDelay = 0;
  Ease mEase = Ease::Unset;
  int mLoops = 1;
  LoopType mLoopType = LoopType::Restart;
  std::string mId;
  const Object* mTarget = nullptr;
  std::shared_ptr<ObjectLife> mTargetLife;
  bool mAutoKill = true;
  bool mIgnoreTimeScale = false;
  std::function<void()> mOnStart, mOnUpdate, mOnComplete, mOnKill;

  bool mKilled = false;
  bool mStarted = false;
  bool mComplete = false;
  bool mPlaying = true;
  Sequence* mParent = nullptr;  // set while the tween is part of a sequence
  float mPosition = 0;

  friend class Sequence;
  friend class TweenManager;
  friend class TweenHandle;
};

// Tweens and callbacks placed on one time line.
class Sequence final : public Tween {
 public:
  Sequence& Append(Tween& tween);
  Sequence& AppendInterval(float seconds);
  Sequence& AppendCallback(std::function<void()> fn);
  Sequence& Insert(float atPosition, Tween& tween);
  Sequence& InsertCallback(float atPosition, std::function<void()> fn);
  // Starts with the last appended or inserted tween.
  Sequence& Join(Tween& tween);
  Sequence& Prepend(Tween& tween);
  Sequence& PrependInterval(float seconds);

 protected:
  void Goto(float position) override;
  void ResetForLoop() override;

 private:
  friend class TweenManager;
  friend class TweenHandle;
  struct Item {
    float at = 0;
    std::shared_ptr<Tween> tween;  // empty for a callback
    std::function<void()> callback;
    bool fired = false;
  };
  void Place(float at, Tween& tween);
  void Reopen();
  void Render(float local);
  std::vector<Item> mItems;
  float mLastJoinAt = 0;
  int mLoopIndex = 0;
};

// A weak handle: empty once the tween has been killed and dropped.
class TweenHandle {
 public:
  TweenHandle() = default;
  TweenHandle(Tween& tween);  // NOLINT: taken wherever a tween is kept
  Tween* get() const;
  explicit operator bool() const { return IsActive(); }
  bool IsActive() const;
  void Kill(bool complete = false);
  void reset() { mTween.reset(); }

 private:
  std::weak_ptr<Tween> mTween;
};

namespace Tweens {

// Value tweens through a getter and a setter.
Tween& To(std::function<float()> getter, std::function<void(float)> setter, float endValue, float duration);
Tween& To(std::function<int()> getter, std::function<void(int)> setter, int endValue, float duration);
Tween& To(std::function<Vector2()> getter, std::function<void(Vector2)> setter, Vector2 endValue, float duration);
Tween& To(std::function<Vector3()> getter, std::function<void(Vector3)> setter, Vector3 endValue, float duration);
Tween& To(std::function<Color()> getter, std::function<void(Color)> setter, Color endValue, float duration);
// A tween that only takes time (for a wait inside a sequence, or a delayed completion callback).
Tween& Delay(float seconds);

Tween& Move(Transform* trs, Vector3 endValue, float duration);
Tween& MoveX(Transform* trs, float endValue, float duration);
Tween& MoveY(Transform* trs, float endValue, float duration);
Tween& LocalMove(Transform* trs, Vector3 endValue, float duration);
Tween& LocalMoveX(Transform* trs, float endValue, float duration);
Tween& LocalMoveY(Transform* trs, float endValue, float duration);
// A move whose y rises by `jumpPower` and falls back `numJumps` times on the way.
Tween& Jump(Transform* trs, Vector3 endValue, float jumpPower, int numJumps, float duration);
Tween& LocalJump(Transform* trs, Vector3 endValue, float jumpPower, int numJumps, float duration);
Tween& Scale(Transform* trs, Vector3 endValue, float duration);
Tween& Scale(Transform* trs, float endValue, float duration);
// Euler angles in degrees, moved linearly: 720 turns twice.
Tween& Rotate(Transform* trs, Vector3 endValue, float duration);
Tween& LocalRotate(Transform* trs, Vector3 endValue, float duration);

// Fades of anything with an alpha (field, or alpha()/SetAlpha) or a colour (field, or
// color()/SetColor): canvas groups, sprites, images, texts.
template <class T>
Tween& Fade(T* target, float endAlpha, float duration);
template <class T>
Tween& ColorTo(T* target, Color endValue, float duration);

Sequence& CreateSequence();

// Kill every tween with this target or id (nested ones too). Returns how many.
int Kill(const Object* target, bool complete = false);
int Kill(std::string_view id, bool complete = false);
int KillAll(bool complete = false);
// Tweens not yet killed (nested ones included).
int ActiveCount();
// Outermost tweens still under way: not killed, paused or complete (a kept sequence that has
// played out does not count). Waiting out a delay counts.
int PlayingCount();
// The manager's step: the frame loop calls it in its tween phase.
void Step(float deltaTime, float unscaledDeltaTime);

}  // namespace Tweens

// ---- templates ----
namespace Tweens {
template <class T>
Tween& Fade(T* target, float endAlpha, float duration) {
  if constexpr (requires(T* t) { t->alpha = 1.0f; }) {  // a public alpha field (canvas groups)
    return To([target] { return static_cast<float>(target->alpha); }, [target](float a) { target->alpha = a; },
              endAlpha, duration)
        .SetTarget(target);
  } else if constexpr (requires(T* t) { t->SetAlpha(1.0f); }) {
    return To([target] { return static_cast<float>(target->alpha()); },
              [target](float a) { target->SetAlpha(a); }, endAlpha, duration)
        .SetTarget(target);
  } else if constexpr (requires(T* t) { t->color.a = 1.0f; }) {  // a public colour field
    return To([target] { return target->color.a; }, [target](float a) { target->color.a = a; }, endAlpha,
              duration)
        .SetTarget(target);
  } else {
    return To([target] { return target->color().a; },
              [target](float a) {
                Color c = target->color();
                c.a = a;
                target->SetColor(c);
              },
              endAlpha, duration)
        .SetTarget(target);
  }
}
template <class T>
Tween& ColorTo(T* target, Color endValue, float duration) {
  if constexpr (requires(T* t) { t->color = Color(); }) {
    return To([target] { return target->color; }, [target](Color c) { target->color = c; }, endValue, duration)
        .SetTarget(target);
  } else {
    return To([target] { return target->color(); }, [target](Color c) { target->SetColor(c); }, endValue,
              duration)
        .SetTarget(target);
  }
}
}  // namespace Tweens

}  // namespace engine
