#pragma once
// An animation-state behaviour that sets a float parameter to a uniform random value between
// minValue and maxValue: on entry of a state that plays once, and at the start of every later
// cycle of a looping state (normalised time at least 1, fraction at most 0.1).
#include <string>

#include "engine/animator.h"

class FSMRandomValue : public engine::StateMachineBehaviour {
 public:
  std::string floatKey;
  float minValue = 0;
  float maxValue = 1;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo& stateInfo) override;
};
