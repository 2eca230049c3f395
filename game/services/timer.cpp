/*
 * Counts up through Tick calls and switches between running and finished, comparing with the
 * previous state to raise a flag on the change.
 */
#include "game/services/timer.h"

#include <algorithm>

#include "engine/time.h"

namespace KivUtils {

void Timer::StartTimer(float d, bool l) {
  loop = l;
  state = State::Running;
  elapseTime = 0;
  paused = false;
  mOnFinished = false;
  duration = d <= 0 ? 0.01f : d;
}

void Timer::Tick(float dt) {
  if (paused) return;
  if (dt == -1) dt = engine::Time::deltaTime;
  elapseTime += dt;
  // A looping timer restarts on the tick after it finishes: with duration 1 and ticks of 0.4, the
  // third finishes and the fourth resets to 0.
  if (state == State::Finished && loop) {
    state = State::Running;
    elapseTime = 0;  // this tick's time is dropped
  } else if (state == State::Running && elapseTime >= duration) {
    state = State::Finished;
  }
  mOnFinished = false;
  if (state != _lastState) {
    _lastState = state;
    if (state == State::Finished) mOnFinished = true;
  }
}

float Timer::progress() const { return duration > 0 ? std::clamp(elapseTime / duration, 0.0f, 1.0f) : 1.0f; }

float Timer::LeftTime() const { return std::max(0.0f, duration - elapseTime); }

}  // namespace KivUtils
