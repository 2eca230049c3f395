#include "game/services/fsm_message_pass.h"

#include "game/services/bhv_fsm.h"

void FSMMessagePass::Pass(engine::Animator* animator, const char* phase) const {
  if (StateName.empty() || animator == nullptr) return;
  engine::Transform* parent = animator->transform()->parent();
  if (parent == nullptr) return;  // nobody above the animated object to tell
  parent->gameObject()->SendMessage(BhvFSM::MessageName(StateName, phase));
}

void FSMMessagePass::OnStateEnter(engine::Animator* animator, const engine::AnimatorStateInfo&) {
  if (enter) Pass(animator, "Enter");
}

void FSMMessagePass::OnStateUpdate(engine::Animator* animator, const engine::AnimatorStateInfo&) {
  if (update) Pass(animator, "Update");
}

void FSMMessagePass::OnStateExit(engine::Animator* animator, const engine::AnimatorStateInfo&) {
  if (exit) Pass(animator, "Exit");
}
