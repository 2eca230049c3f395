#pragma once
// The oscillators: a periodic wave value computed every frame and applied to one property of the
// object. SineBase owns the phase, the wave shape and the amplitude; the concrete components
// decide what the value moves (BhvSine, BhvSineRotate, MaterialSineColor, UISineColor).
#include "engine/object.h"

class SineBase : public engine::Component {
 public:
  enum class Wave { sine = 0, triangle = 1, sawtooth = 2, reverseSawtooth = 3, square = 4 };

  static constexpr float _2pi = 6.2831855f;
  static constexpr float _pi_2 = 1.5707964f;
  static constexpr float _3pi_2 = 4.712389f;
  static constexpr float _pi = 3.1415927f;

  Wave wave = Wave::sine;
  float period = 4;  // seconds per cycle; 0 holds the phase at 0
  float periodRandom = 0;
  float periodOffset = 0;
  float periodOffsetRandom = 0;
  float magnitudeRandom = 0;
  float value = 0;
  float i = 0;  // phase in radians, in [0, 2pi)
  float mag = 0;
  float initialValue = 0, initialValue2 = 0;
  float lastKnownValue = 0, lastKnownValue2 = 0;

  float magnitude() const { return _magnitude; }
  // Stores the amplitude and draws a fresh random share of magnitudeRandom on top.
  void SetMagnitude(float v);
  void Init();
  float GetValue() const { return value; }
  // Jumps to phase x given in cycles, then produces and applies the value.
  void setPase(float x);
  // The wave shape at phase x (radians), in [-1, 1].
  float WaveFunc(float x) const;
  static float WaveFunc(Wave wave, float x);
  // Produces and applies the value at the current phase without advancing it.
  void UpdateFromPhase();

  void Update() override;

 protected:
  SineBase() = default;
  SineBase(const SineBase&) = default;
  virtual void AfterInit() {}
  virtual void UpdateFromPhase(float v) = 0;

  float _magnitude = 1;
};
