/*
 * Update advances the phase, turns it into a wave value and hands that to the subclass's
 * UpdateFromPhase. Init calls AfterInit last, so the resting values a subclass sets there are not
 * zeroed again.
 */
#include "game/ui/sine_base.h"

#include <cmath>

#include "engine/random.h"
#include "engine/time.h"

void SineBase::SetMagnitude(float v) {
  _magnitude = v;
  mag = v + engine::Random::value() * magnitudeRandom;
}

void SineBase::Init() {
  // Period 4 with offset 1 and no random share starts at pi/2, a quarter cycle in.
  if (period != 0)
    i = _2pi * (periodOffset + engine::Random::value() * periodOffsetRandom) / period;
  else
    i = 0;
  mag = _magnitude + engine::Random::value() * magnitudeRandom;
  initialValue = initialValue2 = 0;
  AfterInit();
}

float SineBase::WaveFunc(Wave w, float x) {
  x = std::fmod(x, _2pi);
  switch (w) {
    case Wave::triangle:
      // Rises from 0 to 1, falls to -1 at 3pi/2, then climbs back towards 0; x = pi gives 0.
      if (x <= _pi_2) return x / _pi_2;
      if (x <= _3pi_2) return (x - _pi_2) * (-2.0f / _pi) + 1;
      return (x - _3pi_2) / _pi_2 - 1;
    case Wave::sawtooth: return 2 * x / _2pi - 1;
    case Wave::reverseSawtooth: return -2 * x / _2pi + 1;
    case Wave::square: return x < _pi ? -1.0f : 1.0f;
    default: return std::sin(x);
  }
}

float SineBase::WaveFunc(float x) const { return WaveFunc(wave, x); }

void SineBase::UpdateFromPhase() {
  value = WaveFunc(i) * mag;
  UpdateFromPhase(value);
}

void SineBase::setPase(float x) {
  i = std::fmod(x * _2pi, _2pi);
  UpdateFromPhase();
}

void SineBase::Update() {
  const float dt = engine::Time::deltaTime;
  // While time stands still, nothing is written to the object.
  if (dt == 0) return;
  if (period != 0)
    i = std::fmod(i + dt / period * _2pi, _2pi);
  else
    i = 0;
  UpdateFromPhase();
}
