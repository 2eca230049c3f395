#pragma once
// Easing curves: the standard easing equations. t runs from 0 to 1; the result is the eased fraction
// (back and elastic overshoot outside 0..1 on purpose).
namespace engine {

enum class Ease {
  Unset,  // the library's default: OutQuad
  Linear,
  InSine, OutSine, InOutSine,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
};

inline constexpr Ease kDefaultEase = Ease::OutQuad;

float EaseEvaluate(Ease ease, float t);
const char* EaseName(Ease ease);

}  // namespace engine
