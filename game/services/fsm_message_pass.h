#pragma once
// An animation-state behaviour that tells the parent of the animated object about its state:
// "On" + StateName + "Enter", "Update" or "Exit", as a BhvFSM would.
#include <string>

#include "engine/animator.h"

class FSMMessagePass : public engine::StateMachineBehaviour {
 public:
  std::string StateName;
  bool enter = true;
  bool update = false;
  bool exit = false;

  void OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&) override;
  void OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo&) override;
  void OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&) override;

 private:
  void Pass(engine::Animator* animator, const char* phase) const;
};
