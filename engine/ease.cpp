/*
 * Turns a progress fraction into an eased one, with one formula per curve and no stored state. An
 * Out curve is its In curve turned around, 1 - In(1 - t), and an InOut curve runs the In shape at
 * double speed over the lower half, then the Out shape over the upper. Nothing clamps t: the
 * circle curves, for one, take the root of a negative number once t passes 1.
 */
#include "engine/ease.h"

#include <cmath>

namespace engine {
namespace {
constexpr float kPi = 3.14159265358979f;
constexpr float kHalfPi = kPi / 2;
constexpr float kBack = 1.70158f;           // 10 % overshoot
constexpr float kElasticPeriod = 0.3f;

// Four parabolas of equal steepness, each starting from the point where the last one reached 1.
// Their low points rise from 0 to 0.75, 0.9375 and 0.984375, so each bounce is a quarter as deep
// as the one before.
float BounceOut(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}
float BounceIn(float t) { return 1 - BounceOut(1 - t); }
}  // namespace

float EaseEvaluate(Ease ease, float t) {
  switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::Unset:
    case Ease::OutQuad: return -t * (t - 2);
    case Ease::InOutQuad: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u;
      u -= 1;
      return -0.5f * (u * (u - 2) - 1);
    }
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: {
      float u = t - 1;
      return u * u * u + 1;
    }
    case Ease::InOutCubic: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * u;
      // Moves u from 1..2 to -1..0, so the cube ends flat at the target. For t = 0.75, u is -0.5
      // and the result is 0.5 * (-0.125 + 2) = 0.9375.
      u -= 2;
      return 0.5f * (u * u * u + 2);
    }
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: {
      float u = t - 1;
      return -(u * u * u * u - 1);
    }
    case Ease::InOutQuart: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * u * u;
      u -= 2;
      return -0.5f * (u * u * u * u - 2);
    }
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: {
      float u = t - 1;
      return u * u * u * u * u + 1;
    }
    case Ease::InOutQuint: {
      float u = t * 2;
      if (u < 1) return 0.5f * u * u * u * u * u;
      u -= 2;
      return 0.5f * (u * u * u * u * u + 2);
    }
    // The power is still about 0.001 at t = 0, so the start is pinned to make the curve begin at
    // exactly 0. The other exponential curves pin their ends for the same reason.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2.0f, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo: {
      if (t == 0) return 0;
      if (t == 1) return 1;
      float u = t * 2;
      if (u < 1) return 0.5f * std::pow(2.0f, 10 * (u - 1));
      return 0.5f * (2 - std::pow(2.0f, -10 * (u - 1)));
    }
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: {
      float u = t - 1;
      return std::sqrt(1 - u * u);
    }
    case Ease::InOutCirc: {
      float u = t * 2;
      if (u < 1) return -0.5f * (std::sqrt(1 - u * u) - 1);
      u -= 2;
      return 0.5f * (std::sqrt(1 - u * u) + 1);
    }
    case Ease::InElastic: {
      if (t == 0 || t == 1) return t;
      // A quarter period of phase shift puts the sine at -1 when u is 0, so the negated product
      // arrives at 1.
      float s = kElasticPeriod / 4;
      float u = t - 1;
      return -(std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / kElasticPeriod));
    }
    case Ease::OutElastic: {
      if (t == 0 || t == 1) return t;
      float s = kElasticPeriod / 4;
      return std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / kElasticPeriod) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      // The longer period slows the swing. At the midpoint both halves give 0.5, so they join
      // without a jump.
      const float p = kElasticPeriod * 1.5f;
      float s = p / 4;
      float u = t * 2 - 1;
      if (u < 0) return -0.5f * (std::pow(2.0f, 10 * u) * std::sin((u - s) * (2 * kPi) / p));
      return std::pow(2.0f, -10 * u) * std::sin((u - s) * (2 * kPi) / p) * 0.5f + 1;
    }
    // Below zero until t = kBack / (kBack + 1), about 0.63.
    case Ease::InBack: return t * t * ((kBack + 1) * t - kBack);
    case Ease::OutBack: {
      float u = t - 1;
      return u * u * ((kBack + 1) * u + kBack) + 1;
    }
    case Ease::InOutBack: {
      // Each half is drawn at half height, which would halve the overshoot; the larger factor
      // brings it back to about 10 %.
      const float s = kBack * 1.525f;
      float u = t * 2;
      if (u < 1) return 0.5f * (u * u * ((s + 1) * u - s));
      u -= 2;
      return 0.5f * (u * u * ((s + 1) * u + s) + 2);
    }
    case Ease::InBounce: return BounceIn(t);
    case Ease::OutBounce: return BounceOut(t);
    case Ease::InOutBounce:
      if (t < 0.5f) return BounceIn(t * 2) * 0.5f;
      return BounceOut(t * 2 - 1) * 0.5f + 0.5f;
  }
  // Reached only by a value that is not an enumerator.
  return t;
}

const char* EaseName(Ease ease) {
  static const char* const names[] = {
      "Unset",     "Linear",     "InSine",     "OutSine",      "InOutSine",  "InQuad",     "OutQuad",
      "InOutQuad", "InCubic",    "OutCubic",   "InOutCubic",   "InQuart",    "OutQuart",   "InOutQuart",
      "InQuint",   "OutQuint",   "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo",  "InCirc",
      "OutCirc",   "InOutCirc",  "InElastic",  "OutElastic",   "InOutElastic", "InBack",   "OutBack",
      "InOutBack", "InBounce",   "OutBounce",  "InOutBounce"};
  // Indexed by the enum's value without a range check, so the names must stay in the order of Ease
  // and a new curve needs an entry at the same place.
  return names[static_cast<int>(ease)];
}

}  // namespace engine
