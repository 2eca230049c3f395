#pragma once
// An animation-state behaviour that resets triggers when its state is entered and exited, so a
// trigger set while the state played does not fire a transition later.
#include <string>
#include <vector>

#include "engine/animator.h"

class FSMClearSignals : public engine::StateMachineBehaviour {
 public:
  std::vector<std::string> ClearEnter;
  std::vector<std::string> ClearExit;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&) override {
    for (const auto& t : ClearEnter) animator->ResetTrigger(t);
  }
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&) override {
    for (const auto& t : ClearExit) animator->ResetTrigger(t);
  }
};
