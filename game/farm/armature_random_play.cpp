/*
 * Starts a random loop, then lets the armature's completion notifications drive later choices: a
 * finished one-off leads back to the loops, while a finished loop pass usually changes nothing and
 * otherwise picks again. These choices draw from one generator seeded in Start, and Update
 * separately freezes the figure through its time scale.
 */
#include "game/farm/armature_random_play.h"

#include <algorithm>

#include "engine/ambient_motion.h"
#include "engine/log.h"
#include "engine/random.h"
#include "game/core/app.h"

using engine::ArmatureEvent;

void ArmatureRandomPlay::Start() {
  if (!App::isInit) return;  // not bootstrapped (a scene opened on its own): stay still
  rd.seed(static_cast<uint32_t>(engine::Random::Range(0, 10000)));
  arm = GetComponent<engine::Armature>();
  if (!arm) {
    engine::Log::Warning("ArmatureRandomPlay " + gameObject()->name() + ": no armature on the object");
    return;
  }
  mListening.armature = arm;
  mListening.completeId = arm->AddEventListener(ArmatureEvent::COMPLETE, [this](const ArmatureEvent& e) {
    OnAnimationEventHandler(ArmatureEvent::COMPLETE, e);
  });
  mListening.loopCompleteId = arm->AddEventListener(ArmatureEvent::LOOP_COMPLETE, [this](const ArmatureEvent& e) {
    OnAnimationEventHandler(ArmatureEvent::LOOP_COMPLETE, e);
  });
  if (!loopArr.empty()) PlayLoopAnimation();
}

void ArmatureRandomPlay::Update() {
  // Passes only when the pause state changes, so the saved time scale is not overwritten by the 0
  // set below.
  if (!arm || engine::AmbientMotion::paused() == mHeld) return;
  mHeld = !mHeld;
  if (mHeld) {
    mHeldTimeScale = arm->animation().timeScale;
    arm->animation().timeScale = 0;
  } else {
    arm->animation().timeScale = mHeldTimeScale;
  }
}

void ArmatureRandomPlay::OnDestroy() { StopListening(); }

void ArmatureRandomPlay::StopListening() {
  // Nothing is held when Start returned before subscribing.
  if (engine::Armature* a = mListening.armature.get()) {
    a->RemoveEventListener(ArmatureEvent::COMPLETE, mListening.completeId);
    a->RemoveEventListener(ArmatureEvent::LOOP_COMPLETE, mListening.loopCompleteId);
  }
  mListening.armature.reset();
}

int ArmatureRandomPlay::Next(int count) {
  if (count <= 1) {
    rd();  // a draw is still made, so the sequence does not depend on the list's length
    return 0;
  }
  // The upper half of the 64-bit product lies in 0 to count - 1: with count 100, a draw of
  // 2147483648 gives 50 and the largest draw gives 99.
  return static_cast<int>((static_cast<uint64_t>(rd()) * static_cast<uint64_t>(count)) >> 32);
}

void ArmatureRandomPlay::PlayLoopAnimation() {
  if (loopArr.empty() || !arm) return;
  const std::string& name = loopArr[Next(static_cast<int>(loopArr.size()))];
  if (name != amnName) arm->animation().Play(name);
}

void ArmatureRandomPlay::PlayOnceAnimation() {
  if (onceArr.empty() || !arm) return;
  const std::string& name = onceArr[Next(static_cast<int>(onceArr.size()))];
  arm->animation().FadeIn(name, 0.2f, 1, 0, "", engine::AnimationFadeOutMode::SameLayerAndGroup);
}

void ArmatureRandomPlay::OnAnimationEventHandler(const std::string& type, const ArmatureEvent& eventObject) {
  const std::string& name = eventObject.animationState->name();
  if (std::find(onceArr.begin(), onceArr.end(), name) != onceArr.end()) {
    PlayLoopAnimation();  // a one-off has finished
    return;
  }
  if (Next(100) >= 30) return;  // 70 %: carry on
  // With onceRate 50 this makes a one-off follow 15 % of loop passes (0.3 * 0.5); an empty onceArr
  // skips the second draw and goes to the loops.
  if (!onceArr.empty() && Next(100) < onceRate)
    PlayOnceAnimation();
  else
    PlayLoopAnimation();
}
