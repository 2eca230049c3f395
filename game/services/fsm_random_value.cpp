#include "game/services/fsm_random_value.h"

#include <cmath>

#include "engine/random.h"

void FSMRandomValue::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo) {
  if (!stateInfo.loop) animator->SetFloat(floatKey, engine::Random::Range(minValue, maxValue));
}

void FSMRandomValue::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo) {
  if (!stateInfo.loop) return;
  const float n = stateInfo.normalizedTime;
  if (n >= 1 && n - std::floor(n) <= 0.1f) animator->SetFloat(floatKey, engine::Random::Range(minValue, maxValue));
}
