/*
 * Animates values, positions, scales and angles over time, singly or grouped in sequences. The
 * Tweens functions build a tween and hand it to TweenManager, whose list is advanced from a game
 * loop hook. A step passes a position in seconds, delay and loops included, to Goto: Reach decides
 * whether it may run, Apply writes the eased value and FinishIfDone ends it. A tween placed in a
 * Sequence is moved by its parent's Render instead and is swept from the list. Killing marks a
 * tween rather than erasing it, so callbacks may kill or create tweens while the list is walked.
 */
#include "engine/tween.h"

#include <cmath>
#include <exception>
#include <limits>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"

namespace engine {

class TweenManager {
 public:
  static TweenManager& I() {
    static TweenManager manager;
    return manager;
  }

  // The manager's list owns the tween from here. The returned reference serves for chaining
  // setters; once the tween is killed, the next Step can free it, so code that keeps one longer
  // needs a TweenHandle.
  template <class T>
  T& Add(std::shared_ptr<T> tween) {
    T& ref = *tween;
    mTweens.push_back(std::move(tween));
    return ref;
  }

  // Turns a plain reference back into shared ownership, by address. Null for a tween no longer in
  // the list, such as one that a Step has already swept after it was nested.
  std::shared_ptr<Tween> Find(const Tween* tween) const {
    for (const auto& t : mTweens)
      if (t.get() == tween) return t;
    return nullptr;
  }

  void Step(float dt, float unscaledDt) {
    // Tweens made during this step wait for the next frame.
    const size_t count = mTweens.size();
    for (size_t i = 0; i < count; ++i) {
      // A copy, not a reference: a callback run by Goto may add tweens and reallocate mTweens, and
      // this tween must outlive its own callbacks.
      std::shared_ptr<Tween> tween = mTweens[i];
      if (tween->mKilled || tween->mParent) continue;
      // A kept or paused tween is not stepped, but it still goes with its target.
      if (!tween->TargetAlive()) {
        tween->KillNow();
        continue;
      }
      if (!tween->mPlaying || tween->mComplete) continue;
      float step = tween->mIgnoreTimeScale ? unscaledDt : dt;
      // A throwing getter, setter or callback ends its own tween; the rest of the list is still
      // stepped.
      try {
        tween->Goto(tween->mPosition + step);
      } catch (const std::exception& e) {
        Log::Error(std::string("tween failed: ") + e.what());
        tween->KillNow();
      } catch (...) {
        Log::Error("tween failed");
        tween->KillNow();
      }
    }
    // Nested tweens can go from this list because their sequence's items hold them. Sweeping after
    // the loop keeps the indexes above valid.
    std::erase_if(mTweens, [](const std::shared_ptr<Tween>& t) { return t->mKilled || t->mParent; });
  }

  template <class Match>
  int KillWhere(Match match, bool complete) {
    int n = 0;
    // Kill runs user callbacks that may add tweens, so the walk goes over a copy; tweens born
    // during it are not visited.
    auto snapshot = mTweens;
    for (auto& t : snapshot) n += KillTree(*t, match, complete);
    return n;
  }

  // Counts top-level tweens, a running sequence as one, whereas ActiveCount also adds what is
  // nested inside.
  int PlayingCount() const {
    int n = 0;
    for (const auto& t : mTweens)
      if (!t->mParent && t->IsPlaying()) ++n;
    return n;
  }

  int ActiveCount() const {
    int n = 0;
    for (const auto& t : mTweens)
      if (!t->mKilled && !t->mParent) n += CountTree(*t);
    return n;
  }

 private:
  TweenManager() {
    // Registered once, when the manager is first used. The lambda reads Time at each call, so it
    // passes the current frame's values.
    GameLoop::AddHook(LoopPhase::Tweens, [] { Tweens::Step(Time::deltaTime, Time::unscaledDeltaTime); });
  }

  // Kills the highest match on each branch and returns how many tweens that covers. When a
  // sequence itself does not match, the search goes down into its items, so a nested tween can be
  // killed alone.
  template <class Match>
  static int KillTree(Tween& t, Match& match, bool complete) {
    if (t.mKilled) return 0;
    if (match(t)) {
      // Counted before the kill, since CountTree gives 0 for a killed tween.
      int n = CountTree(t);
      t.Kill(complete);
      return n;
    }
    int n = 0;
    if (auto* seq = dynamic_cast<Sequence*>(&t))
      for (auto& item : seq->mItems)
        if (item.tween) n += KillTree(*item.tween, match, complete);
    return n;
  }
  static int CountTree(const Tween& t) {
    if (t.mKilled) return 0;
    int n = 1;
    if (auto* seq = dynamic_cast<const Sequence*>(&t))
      for (const auto& item : seq->mItems)
        if (item.tween) n += CountTree(*item.tween);
    return n;
  }

  std::vector<std::shared_ptr<Tween>> mTweens;
};

// ---- Tween ----

Tween& Tween::SetEase(Ease ease) {
  mEase = ease;
  return *this;
}
Tween& Tween::SetDelay(float seconds) {
  mDelay = seconds > 0 ? seconds : 0;
  return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
  // Negative means endless; 0 is taken as a single pass.
  mLoops = loops == 0 ? 1 : loops;
  mLoopType = type;
  return *this;
}
Tween& Tween::SetId(std::string id) {
  mId = std::move(id);
  return *this;
}
Tween& Tween::SetTarget(const Object* target) {
  mTarget = target;
  // Aliveness is read through this life record, so the target pointer is never followed to find
  // out whether the object still exists.
  mTargetLife = target ? target->life() : nullptr;
  return *this;
}
Tween& Tween::SetAutoKill(bool autoKill) {
  mAutoKill = autoKill;
  return *this;
}
Tween& Tween::SetUpdate(bool ignoreTimeScale) {
  mIgnoreTimeScale = ignoreTimeScale;
  return *this;
}
Tween& Tween::OnStart(std::function<void()> fn) {
  mOnStart = std::move(fn);
  return *this;
}
Tween& Tween::OnUpdate(std::function<void()> fn) {
  mOnUpdate = std::move(fn);
  return *this;
}
Tween& Tween::OnComplete(std::function<void()> fn) {
  mOnComplete = std::move(fn);
  return *this;
}
Tween& Tween::OnKill(std::function<void()> fn) {
  mOnKill = std::move(fn);
  return *this;
}

// A tween without a target counts as alive for good.
bool Tween::TargetAlive() const { return !mTargetLife || mTargetLife->alive; }

float Tween::Duration(bool includeLoops) const {
  if (!includeLoops) return mDuration;
  if (mLoops < 0) return std::numeric_limits<float>::infinity();
  return mDuration * static_cast<float>(mLoops);
}

void Tween::KillNow() {
  if (mKilled) return;
  // Marked before the callback runs, so a Kill made from inside OnKill returns at once instead of
  // recursing.
  mKilled = true;
  if (mOnKill) {
    auto fn = std::move(mOnKill);
    fn();
  }
}

void Tween::Kill(bool complete) {
  if (mKilled) return;
  if (complete) Complete();
  KillNow();
}

void Tween::Complete() {
  if (mKilled || mComplete) return;
  // Without this the end position below would be infinite, as Duration(true) is for endless loops.
  if (mLoops < 0) {
    // An endless tween completes on its end values.
    mLoops = 1;
    mPosition = 0;
  }
  Goto(mDelay + Duration(true));
}

void Tween::Restart() {
  if (mKilled) return;
  mComplete = false;
  mPlaying = true;
  mPosition = 0;
  ResetForLoop();
}

// The last step still runs OnUpdate, then OnComplete, then the kill. A nested tween is left
// unkilled whatever mAutoKill says, because the sequence's next loop has to play it again.
void Tween::FinishIfDone(bool done, float clampPosition) {
  if (mOnUpdate) mOnUpdate();
  if (!done || mComplete) return;
  mComplete = true;
  mPosition = clampPosition;
  if (mOnComplete) mOnComplete();
  if (mAutoKill && !mParent) KillNow();
}

// The gate shared by both Goto versions: stores the position and tells whether there is anything
// to apply. The target is checked before Startup, which may read from it. During the delay the
// position advances but nothing else happens.
bool Tween::Reach(float position) {
  if (mKilled || mComplete) return false;
  mPosition = position;
  if (!TargetAlive()) {
    KillNow();
    return false;
  }
  if (position < mDelay) return false;
  if (!mStarted) {
    mStarted = true;
    Startup();
    if (mOnStart) mOnStart();
  }
  // OnStart may have killed the tween.
  return !mKilled;
}

// Example with delay 0.5, duration 2 and 3 loops: position 5.5 gives t = 5, loopIndex 2 and
// fraction 0.5; from position 6.5 on it is done, with fraction 1.
void Tween::Goto(float position) {
  if (!Reach(position)) return;
  const float t = position - mDelay;
  bool done = false;
  float fraction = 1;
  int loopIndex = 0;
  // Keeps the division below away from a zero duration. The end value is applied at once, and an
  // endless tween applies it again at every step without completing.
  if (mDuration <= 0) {
    done = mLoops >= 0;
    loopIndex = mLoops > 0 ? mLoops - 1 : 0;
  } else if (mLoops >= 0 && t >= mDuration * static_cast<float>(mLoops)) {
    done = true;
    loopIndex = mLoops - 1;
  } else {
    loopIndex = static_cast<int>(std::floor(t / mDuration));
    fraction = (t - static_cast<float>(loopIndex) * mDuration) / mDuration;
  }
  // Odd loops run backwards: a quarter into the second loop gives 0.75. With 2 loops the final
  // fraction is therefore 0, back at the start value.
  if (mLoopType == LoopType::Yoyo && loopIndex % 2 == 1) fraction = 1 - fraction;
  Apply(EaseEvaluate(mEase, fraction));
  FinishIfDone(done, mDelay + Duration(true));
}

// ---- Sequence ----

void Sequence::Reopen() {
  // Appending to a kept, completed sequence plays the new part from where it stood.
  if (mComplete && !mKilled) mComplete = false;
}

void Sequence::Place(float at, Tween& tween) {
  std::shared_ptr<Tween> owned = TweenManager::I().Find(&tween);
  // mParent catches a tween nested earlier in the same frame, which is still in the manager's
  // list; after the next sweep Find returns null.
  if (!owned || tween.mParent) {
    Log::Error("Sequence: a tween can be placed in one sequence only, once");
    return;
  }
  tween.mParent = this;
  // An endless child takes up one pass in the timeline. Delay 0.5, duration 1 and 3 loops make 3.5
  // seconds, so placed at 2 it stretches a shorter sequence to 5.5.
  float length = tween.mDelay + (tween.mLoops < 0 ? tween.mDuration : tween.Duration(true));
  mItems.push_back({at, std::move(owned), {}, false});
  mLastJoinAt = at;
  if (at + length > mDuration) mDuration = at + length;
  Reopen();
}

Sequence& Sequence::Append(Tween& tween) {
  Place(mDuration, tween);
  return *this;
}
Sequence& Sequence::AppendInterval(float seconds) {
  mDuration += seconds > 0 ? seconds : 0;
  Reopen();
  return *this;
}
Sequence& Sequence::AppendCallback(std::function<void()> fn) { return InsertCallback(mDuration, std::move(fn)); }
Sequence& Sequence::Insert(float atPosition, Tween& tween) {
  Place(atPosition, tween);
  return *this;
}
Sequence& Sequence::InsertCallback(float atPosition, std::function<void()> fn) {
  mItems.push_back({atPosition, nullptr, std::move(fn), false});
  if (atPosition > mDuration) mDuration = atPosition;
  Reopen();
  return *this;
}
// Starts together with the tween placed last. Callbacks and appended intervals do not move that
// point.
Sequence& Sequence::Join(Tween& tween) {
  Place(mLastJoinAt, tween);
  return *this;
}
Sequence& Sequence::Prepend(Tween& tween) {
  float length = tween.mDelay + tween.Duration(true);
  // Makes room at the front before placing: items at 0 and 1 move to 0.5 and 1.5 for a tween of
  // 0.5 seconds. A following Join then starts at 0.
  for (auto& item : mItems) item.at += length;
  mDuration += length;
  Place(0, tween);
  return *this;
}
Sequence& Sequence::PrependInterval(float seconds) {
  for (auto& item : mItems) item.at += seconds;
  mDuration += seconds;
  return *this;
}

// Rearms callbacks and rewinds children, nested sequences included, so the next pass plays them
// all again.
void Sequence::ResetForLoop() {
  mComplete = false;
  for (auto& item : mItems) {
    item.fired = false;
    if (item.tween) {
      item.tween->mPosition = 0;
      item.tween->ResetForLoop();
    }
  }
}

void Sequence::Render(float local) {
  // Items in the order they were placed: a tween that ends at the same moment as a callback
  // completes first.
  if (mKilled) return;
  // Indexed, with the size read afresh on each turn, because a callback may add items; one whose
  // time has already come runs in this same pass.
  for (size_t i = 0; i < mItems.size(); ++i) {
    Item& item = mItems[i];
    if (item.tween) {
      Tween& t = *item.tween;
      // The child gets time since its own start. Finished children are skipped, so they neither
      // write their end value again nor repeat their callbacks.
      if (!t.mKilled && !t.mComplete && local >= item.at) t.Goto(local - item.at);
    } else if (!item.fired && local >= item.at) {
      item.fired = true;
      auto fn = item.callback;  // the callback may append to this sequence
      if (fn) fn();
    }
    if (mKilled) return;
  }
}

// Unlike Tween::Goto, this plays every loop in order, so a long frame skips no callback. With
// duration 1, going from 0.9 to 2.3 renders two passes up to 1, resetting after each, then renders
// 0.3.
void Sequence::Goto(float position) {
  if (!Reach(position)) return;
  const float t = position - mDelay;
  bool done = false;
  float local = t;
  if (mDuration <= 0) {
    done = mLoops >= 0;
    local = 0;
  } else if (mLoops >= 0 && t >= mDuration * static_cast<float>(mLoops)) {
    done = true;
    local = mDuration;
    // Finish the loops passed over in this step first.
    while (mLoopIndex < mLoops - 1) {
      Render(mDuration);
      if (mKilled) return;
      ResetForLoop();
      ++mLoopIndex;
    }
  } else {
    int loopIndex = static_cast<int>(std::floor(t / mDuration));
    while (mLoopIndex < loopIndex) {
      Render(mDuration);
      if (mKilled) return;
      ResetForLoop();
      ++mLoopIndex;
    }
    local = t - static_cast<float>(loopIndex) * mDuration;
  }
  Render(local);
  if (mKilled) return;
  FinishIfDone(done, mDelay + Duration(true));
}

// ---- TweenHandle ----

TweenHandle::TweenHandle(Tween& tween) : mTween(TweenManager::I().Find(&tween)) {
  // Find misses a nested tween once the manager has swept it.
  if (mTween.expired() && tween.mParent) {
    // A nested tween: reach it through its sequence's items.
    for (auto& item : tween.mParent->mItems)
      if (item.tween.get() == &tween) mTween = item.tween;
  }
}
// Null for a killed tween too, even while something still owns it.
Tween* TweenHandle::get() const {
  auto t = mTween.lock();
  return t && !t->mKilled ? t.get() : nullptr;
}
bool TweenHandle::IsActive() const { return get() != nullptr; }
void TweenHandle::Kill(bool complete) {
  if (Tween* t = get()) t->Kill(complete);
}

// ---- shorthands ----

namespace {

template <class V>
V LerpValue(V a, V b, float t) {
  // t is not clamped, so an ease that overshoots 1 carries the value past its end.
  return a + (b - a) * t;
}
template <>
int LerpValue<int>(int a, int b, float t) {
  // Rounds to the nearest integer: 0 to 10 at 0.26 gives 3.
  return Mathf::RoundToInt(static_cast<float>(a) + static_cast<float>(b - a) * t);
}
template <>
Color LerpValue<Color>(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}

template <class V>
class ValueTween final : public Tween {
 public:
  ValueTween(std::function<V()> getter, std::function<void(V)> setter, V end, float duration)
      : mGetter(std::move(getter)), mSetter(std::move(setter)), mEnd(end) {
    mDuration = duration > 0 ? duration : 0;
  }

 protected:
  // The start value is read when the tween first runs, not when it is made, so a move appended
  // after another begins where that one ended. Getter and setter may both be empty, as in Delay.
  void Startup() override { mStart = mGetter ? mGetter() : V{}; }
  void Apply(float eased) override {
    if (mSetter) mSetter(LerpValue(mStart, mEnd, eased));
  }

 private:
  std::function<V()> mGetter;
  std::function<void(V)> mSetter;
  V mStart{};
  V mEnd;
};

class JumpTween final : public Tween {
 public:
  JumpTween(Transform* trs, bool local, Vector3 end, float power, int jumps, float duration)
      : mTrs(trs), mLocal(local), mEnd(end), mPower(power), mJumps(jumps < 1 ? 1 : jumps) {
    mDuration = duration > 0 ? duration : 0;
    SetTarget(trs);
  }

 protected:
  void Startup() override { mStart = mLocal ? mTrs->localPosition() : mTrs->position(); }
  void Apply(float eased) override {
    Vector3 p = LerpValue(mStart, mEnd, eased);
    // One parabola per jump, on top of the straight path.
    float f = eased * static_cast<float>(mJumps);
    // The fraction within the current hop; 4f(1 - f) peaks at 1 halfway. With 2 jumps and power 3,
    // eased 0.25 gives f = 0.5 and a lift of 3.
    f -= std::floor(f);
    // An ease that passes 1 must not begin an extra hop.
    if (eased >= 1) f = 0;
    p.y += mPower * 4 * f * (1 - f);
    if (mLocal)
      mTrs->SetLocalPosition(p);
    else
      mTrs->SetPosition(p);
  }

 private:
  Transform* mTrs;
  bool mLocal;
  Vector3 mStart;
  Vector3 mEnd;
  float mPower;
  int mJumps;
};

template <class V>
Tween& MakeValue(std::function<V()> getter, std::function<void(V)> setter, V end, float duration) {
  return TweenManager::I().Add(
      std::make_shared<ValueTween<V>>(std::move(getter), std::move(setter), end, duration));
}

// Moves: the world or local position, whole or along one axis (the other coordinates are read
// afresh at every step, so a move along x leaves a concurrent move along y alone).
enum class Axis { X, Y };

Vector3 PositionOf(const Transform* trs, bool local) { return local ? trs->localPosition() : trs->position(); }

void SetPositionOf(Transform* trs, bool local, Vector3 p) {
  if (local)
    trs->SetLocalPosition(p);
  else
    trs->SetPosition(p);
}

Tween& PositionTo(Transform* trs, bool local, Vector3 end, float duration) {
  return MakeValue<Vector3>([trs, local] { return PositionOf(trs, local); },
                            [trs, local](Vector3 p) { SetPositionOf(trs, local, p); }, end, duration)
      .SetTarget(trs);
}

Tween& PositionTo(Transform* trs, bool local, Axis axis, float end, float duration) {
  auto get = [trs, local, axis] {
    const Vector3 p = PositionOf(trs, local);
    return axis == Axis::X ? p.x : p.y;
  };
  auto set = [trs, local, axis](float v) {
    Vector3 p = PositionOf(trs, local);
    (axis == Axis::X ? p.x : p.y) = v;
    SetPositionOf(trs, local, p);
  };
  return MakeValue<float>(get, set, end, duration).SetTarget(trs);
}

}  // namespace

namespace Tweens {

Tween& To(std::function<float()> g, std::function<void(float)> s, float end, float duration) {
  return MakeValue<float>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<int()> g, std::function<void(int)> s, int end, float duration) {
  return MakeValue<int>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<Vector2()> g, std::function<void(Vector2)> s, Vector2 end, float duration) {
  return MakeValue<Vector2>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<Vector3()> g, std::function<void(Vector3)> s, Vector3 end, float duration) {
  return MakeValue<Vector3>(std::move(g), std::move(s), end, duration);
}
Tween& To(std::function<Color()> g, std::function<void(Color)> s, Color end, float duration) {
  return MakeValue<Color>(std::move(g), std::move(s), end, duration);
}
Tween& Delay(float seconds) { return MakeValue<float>(nullptr, nullptr, 0.0f, seconds); }

Tween& Move(Transform* trs, Vector3 end, float duration) { return PositionTo(trs, false, end, duration); }
Tween& MoveX(Transform* trs, float end, float duration) { return PositionTo(trs, false, Axis::X, end, duration); }
Tween& MoveY(Transform* trs, float end, float duration) { return PositionTo(trs, false, Axis::Y, end, duration); }
Tween& LocalMove(Transform* trs, Vector3 end, float duration) { return PositionTo(trs, true, end, duration); }
Tween& LocalMoveX(Transform* trs, float end, float duration) { return PositionTo(trs, true, Axis::X, end, duration); }
Tween& LocalMoveY(Transform* trs, float end, float duration) { return PositionTo(trs, true, Axis::Y, end, duration); }
Tween& Jump(Transform* trs, Vector3 end, float power, int jumps, float duration) {
  return TweenManager::I().Add(std::make_shared<JumpTween>(trs, false, end, power, jumps, duration));
}
Tween& LocalJump(Transform* trs, Vector3 end, float power, int jumps, float duration) {
  return TweenManager::I().Add(std::make_shared<JumpTween>(trs, true, end, power, jumps, duration));
}
Tween& Scale(Transform* trs, Vector3 end, float duration) {
  return To([trs] { return trs->localScale(); }, [trs](Vector3 s) { trs->SetLocalScale(s); }, end, duration)
      .SetTarget(trs);
}
Tween& Scale(Transform* trs, float end, float duration) { return Scale(trs, Vector3(end, end, end), duration); }
// Angles are blended as plain numbers, without taking the shorter way round: from 350 to 10 the
// turn passes through 180.
Tween& Rotate(Transform* trs, Vector3 end, float duration) {
  return To([trs] { return trs->eulerAngles(); }, [trs](Vector3 e) { trs->SetEulerAngles(e); }, end, duration)
      .SetTarget(trs);
}
Tween& LocalRotate(Transform* trs, Vector3 end, float duration) {
  return To([trs] { return trs->localEulerAngles(); }, [trs](Vector3 e) { trs->SetLocalEulerAngles(e); }, end,
            duration)
      .SetTarget(trs);
}

Sequence& CreateSequence() { return TweenManager::I().Add(std::shared_ptr<Sequence>(new Sequence())); }

int Kill(const Object* target, bool complete) {
  // A null target matches nothing; otherwise it would match the tweens that have no target. The
  // shorthands above set the Transform as target, so that is the object to pass for them.
  return TweenManager::I().KillWhere([target](const Tween& t) { return target && t.target() == target; },
                                     complete);
}
int Kill(std::string_view id, bool complete) {
  return TweenManager::I().KillWhere([id](const Tween& t) { return t.id() == id; }, complete);
}
int KillAll(bool complete) {
  return TweenManager::I().KillWhere([](const Tween&) { return true; }, complete);
}
int ActiveCount() { return TweenManager::I().ActiveCount(); }
int PlayingCount() { return TweenManager::I().PlayingCount(); }
void Step(float deltaTime, float unscaledDeltaTime) { TweenManager::I().Step(deltaTime, unscaledDeltaTime); }

}  // namespace Tweens
}  // namespace engine
