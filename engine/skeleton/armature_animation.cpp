/*
 * Runs the animation states of an armature: it starts them, fades them, moves their time and
 * reports the moments they pass. FadeIn adds a state and fades out those its mode selects, and
 * Play is the same with no fade and every other state removed. Advance steps each state, appends
 * events to the caller's list for later delivery, and then drops the states that have faded out.
 * mLast is a weak reference, so lastAnimationState gives nullptr once its state is gone.
 */
#include "engine/skeleton/armature_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/skeleton/armature.h"

namespace engine {

namespace {
// A frame far longer than the animation (a stall, a huge time scale) still ends in bounded work.
constexpr int kMaxLoopsPerStep = 1000;
}  // namespace

float AnimationState::currentTime() const {
  float d = mData->duration;
  // Wrapping would show the wrong end: after two plays of a 2 second animation the position is 4,
  // which wraps to 0, the first frame instead of the last.
  if (mCompleted) return d;
  if (d <= 0) return 0;
  return mPosition - std::floor(mPosition / d) * d;
}

void AnimationState::FadeOut(float fadeTime) {
  if (mFade == Fade::Out) {
    // A fade-out already under way can be shortened but never prolonged.
    if (fadeTime < mFadeTime) mFadeTime = std::max(0.0f, fadeTime);
    return;
  }
  mFade = Fade::Out;
  mFadeTime = std::max(0.0f, fadeTime);
  if (mFadeTime == 0) mFadeWeight = 0;
}

ArmatureAnimation::ArmatureAnimation(const ArmatureAnimation& o) { *this = o; }

// States are cloned, so the copy plays on independently, and mLast is pointed at the clone of the
// source's last state. The owner is left as it was.
ArmatureAnimation& ArmatureAnimation::operator=(const ArmatureAnimation& o) {
  if (this == &o) return *this;
  timeScale = o.timeScale;
  mData = o.mData;
  mLastName = o.mLastName;
  mStates.clear();
  mLast.reset();
  auto last = o.mLast.lock();
  for (const auto& s : o.mStates) {
    mStates.push_back(std::make_shared<AnimationState>(*s));
    if (s == last) mLast = mStates.back();
  }
  return *this;
}

AnimationState* ArmatureAnimation::Play(const std::string& name, int playTimes) {
  return FadeIn(name, 0, playTimes, 0, "", AnimationFadeOutMode::All);
}

AnimationState* ArmatureAnimation::FadeIn(const std::string& name, float fadeTime, int playTimes, int layer,
                                          const std::string& group, AnimationFadeOutMode fadeOutMode) {
  const AnimationData* data = mData ? mData->GetAnimation(name) : nullptr;
  // An unknown name returns before any state is touched, so whatever was playing goes on.
  if (!data) {
    std::string who = mOwner && mOwner->gameObject() ? mOwner->gameObject()->name() : std::string("?");
    Log::Warning("Armature " + who + ": no animation \"" + name + "\"");
    return nullptr;
  }
  fadeTime = std::max(0.0f, fadeTime);
  for (const auto& s : mStates) {
    bool hit = false;
    switch (fadeOutMode) {
      case AnimationFadeOutMode::None: break;
      case AnimationFadeOutMode::SameLayer: hit = s->mLayer == layer; break;
      case AnimationFadeOutMode::SameGroup: hit = s->mGroup == group; break;
      case AnimationFadeOutMode::SameLayerAndGroup: hit = s->mLayer == layer && s->mGroup == group; break;
      case AnimationFadeOutMode::All: hit = true; break;
    }
    if (hit) s->FadeOut(fadeTime);
  }
  // States faded out at once go now, so a Play leaves exactly one state.
  std::erase_if(mStates, [](const auto& s) { return s->isFadeOut() && s->mFadeWeight <= 0; });

  auto state = std::make_shared<AnimationState>();
  state->mData = data;
  state->mLayer = layer;
  state->mGroup = group;
  // A negative count takes the animation's own; a count of 0 loops without end, since the
  // completion checks need a count above 0.
  state->mPlayTimes = playTimes < 0 ? data->playTimes : playTimes;
  state->mFadeTime = fadeTime;
  if (fadeTime > 0) {
    state->mFade = AnimationState::Fade::In;
    state->mFadeWeight = 0;
  }
  mStates.push_back(state);
  mLast = state;
  mLastName = name;
  // The list owns the state, so a caller must not hold this pointer past the state's fade-out.
  return state.get();
}

void ArmatureAnimation::Stop() {
  for (const auto& s : mStates) s->Stop();
}

bool ArmatureAnimation::HasAnimation(const std::string& name) const {
  return mData && mData->GetAnimation(name) != nullptr;
}

std::vector<std::string> ArmatureAnimation::animationNames() const {
  std::vector<std::string> out;
  if (mData)
    for (const auto& a : mData->animations) out.push_back(a.name);
  return out;
}

AnimationState* ArmatureAnimation::lastAnimationState() const { return mLast.lock().get(); }

// Searches from the newest, so a restarted animation is found before its older state that is still
// fading out.
AnimationState* ArmatureAnimation::GetState(const std::string& name) const {
  for (auto it = mStates.rbegin(); it != mStates.rend(); ++it)
    if ((*it)->name() == name) return it->get();
  return nullptr;
}

bool ArmatureAnimation::isPlaying() const {
  for (const auto& s : mStates)
    if (s->isPlaying()) return true;
  return false;
}

bool ArmatureAnimation::isCompleted() const {
  for (const auto& s : mStates)
    if (!s->isFadeOut() && !s->isCompleted()) return false;
  return !mStates.empty();
}

void ArmatureAnimation::Advance(float dt, std::vector<ArmatureEvent>& out) {
  float step = dt * timeScale;
  auto states = mStates;
  for (const auto& s : states) AdvanceState(*s, step, out);
  std::erase_if(mStates, [](const auto& s) { return s->isFadeOut() && s->mFadeWeight <= 0; });
}

void ArmatureAnimation::AdvanceState(AnimationState& s, float step, std::vector<ArmatureEvent>& out) {
  using Fade = AnimationState::Fade;
  if (s.mFade == Fade::In) {
    // Fades run ahead of the pause check, so paused and completed states fade too. They follow the
    // armature's time scale but not the state's own. With a fade time of 0.4, a step of 0.1 adds
    // 0.25.
    s.mFadeWeight = s.mFadeTime > 0 ? s.mFadeWeight + step / s.mFadeTime : 1;
    if (s.mFadeWeight >= 1) {
      s.mFadeWeight = 1;
      s.mFade = Fade::None;
    }
  } else if (s.mFade == Fade::Out) {
    s.mFadeWeight = s.mFadeTime > 0 ? std::max(0.0f, s.mFadeWeight - step / s.mFadeTime) : 0;
  }
  if (s.mPaused || s.mCompleted) return;

  // A state fading out still moves, but no longer sends events.
  bool notify = s.mFade != Fade::Out;
  auto self = std::find_if(mStates.begin(), mStates.end(), [&](const auto& p) { return p.get() == &s; });
  std::shared_ptr<const AnimationState> keep = self != mStates.end() ? *self : nullptr;
  auto send = [&](const char* type, std::string name = "") {
    if (notify) out.push_back({type, mOwner, keep, std::move(name)});
  };

  bool first = !s.mStarted;
  if (first) {
    s.mStarted = true;
    send(ArmatureEvent::START);
  }
  float d = s.mData->duration;
  float prev = s.mPosition;
  // Stops at 0, so a negative time scale rewinds to the start and holds there.
  s.mPosition = std::max(0.0f, s.mPosition + step * s.timeScale);
  if (d <= 0) {
    // A pose without length: a counted play ends on its first step, a loop just holds.
    if (s.mPlayTimes > 0) {
      s.mCompleted = true;
      s.mLoopsDone = s.mPlayTimes;
      for (const auto& e : s.mData->events) send(ArmatureEvent::FRAME_EVENT, e.name);
      send(ArmatureEvent::COMPLETE);
    }
    return;
  }
  if (s.mPlayTimes > 0 && s.mPosition >= s.mPlayTimes * d) {
    s.mPosition = s.mPlayTimes * d;
    s.mCompleted = true;
  }
  // Walks the loops this step touched, from the one it began in. With a length of 1, a move from
  // 0.8 to 2.3 sends an event timed 0.9 at 0.9 and 1.9, and LOOP_COMPLETE at 1 and 2.
  int loop = static_cast<int>(std::floor(prev / d));
  for (int n = 0; n < kMaxLoopsPerStep; ++n, ++loop) {
    float loopStart = loop * d;
    for (const auto& e : s.mData->events) {
      float t = loopStart + e.time;
      // The start is excluded and the end included, so an event on the border of two steps is sent
      // once. The first step also includes its start, or an event at time 0 would be lost.
      if ((t > prev || (first && t == prev)) && t <= s.mPosition) send(ArmatureEvent::FRAME_EVENT, e.name);
    }
    if (loopStart + d > s.mPosition) break;
    s.mLoopsDone = loop + 1;
    // The last counted loop sends COMPLETE in place of LOOP_COMPLETE, and the break keeps events
    // at time 0 from firing again at the very end.
    if (s.mCompleted && s.mLoopsDone >= s.mPlayTimes) {
      send(ArmatureEvent::COMPLETE);
      break;
    }
    send(ArmatureEvent::LOOP_COMPLETE);
  }
}

}  // namespace engine
