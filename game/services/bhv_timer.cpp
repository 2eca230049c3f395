#include "game/services/bhv_timer.h"

#include "engine/random.h"
#include "engine/time.h"

void BhvTimer::Awake() {
  if (activeAtStart) StartTimer();
}

void BhvTimer::StartTimer() {
  mRunning = true;
  loopTime = 0;
  endTime = targetTime;
}

void BhvTimer::StartTimer(float interval, int repeat, float timeRnd) {
  targetLoop = repeat;
  mRunning = true;
  endTime = targetTime = interval;
  loopTime = 0;
  targetTimeRandom = timeRnd;
}

void BhvTimer::DelayStartTimer(float delay, float interval) {
  StartTimer(interval, 1, 0);
  mRunning = false;
  StartRoutine(DelayStart(delay));
}

engine::Routine BhvTimer::DelayStart(float delay) {
  co_await engine::WaitForSeconds(delay);
  mRunning = true;
}

void BhvTimer::Update() {
  if (!mRunning) return;
  curTime += engine::Time::deltaTime;
  if (curTime < endTime) return;
  curTime = 0;  // any excess is dropped
  ++loopTime;
  // The list is copied: an action may change it (or stop this timer).
  const auto actions = OnTimeEvents;
  for (const auto& action : actions)
    if (action) action();
  if (targetLoop <= 0 || loopTime < targetLoop) {
    endTime = targetTime;
    if (targetTimeRandom != 0) endTime += targetTimeRandom * engine::Random::Range(-1.0f, 1.0f);
  } else {
    mRunning = false;
  }
}
