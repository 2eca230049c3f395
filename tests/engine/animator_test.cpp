/*
 * Drives an animator by hand with fixed time steps and compares the enter, update and exit
 * callbacks, logged in one shared list, with the exact expected order.
 */
#include "engine/animator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/testing.h"

using engine::Animator;
using engine::AnimatorStateInfo;

namespace {
struct Recorder : engine::StateMachineBehaviour {
  // Borrowed, so the vector must outlive every callback.
  std::vector<std::string>* calls;
  explicit Recorder(std::vector<std::string>* c) : calls(c) {}
  void OnStateEnter(Animator*, const AnimatorStateInfo& i) override { calls->push_back(i.name + "+"); }
  void OnStateUpdate(Animator*, const AnimatorStateInfo& i) override {
    // The cast truncates; the test's steps give exact binary fractions (0.25, 1.25, 0.5), so no
    // percentage lands one short.
    calls->push_back(i.name + "~" + std::to_string(static_cast<int>(i.normalizedTime * 100)));
  }
  void OnStateExit(Animator*, const AnimatorStateInfo& i) override { calls->push_back(i.name + "-"); }
};
}  // namespace

TEST(Animator, StatesEnterUpdateAndExitOnTriggersAndExitTimes) {
  engine::TestWorld world;
  std::vector<std::string> calls;
  auto* go = engine::GameObject::Create("anim");
  auto* a = go->AddComponent<Animator>();
  auto rec = std::make_shared<Recorder>(&calls);
  a->AddState("Idle", 1, true).behaviours.push_back(rec);
  a->AddState("Jump", 0.5f, false).behaviours.push_back(rec);
  a->AddTransition("Idle", "Jump", "jump");
  // No trigger here: the 1 is an exit time in plays of the state, 0.5 seconds for Jump.
  a->AddTransition("Jump", "Idle", "", 1);
  a->Step(0);  // the default state is entered first
  a->Step(0.25f);
  a->Step(1.0f);  // loops on: 1.25 cycles
  a->SetTrigger("jump");
  // The switching step logs no update and its 0.1 is not credited to Jump, so the next step reads
  // 0.25 / 0.5 = 50, not 70.
  a->Step(0.1f);
  EXPECT_FALSE(a->GetTrigger("jump")) << "used up by its transition";
  a->Step(0.25f);
  a->Step(0.3f);  // past one play: back to Idle
  EXPECT_EQ(calls, (std::vector<std::string>{"Idle+", "Idle~25", "Idle~125", "Idle-", "Jump+", "Jump~50", "Jump-",
                                             "Idle+"}));
  EXPECT_EQ(a->GetCurrentAnimatorStateInfo().name, "Idle");
  a->SetFloat("speed", 2.5f);
  EXPECT_EQ(a->GetFloat("speed"), 2.5f);
  EXPECT_EQ(a->GetFloat("none"), 0);
  EXPECT_TRUE(a->Play("Jump"));
  EXPECT_FALSE(a->Play("Swim"));
  // Play enters the state without a Step, and the refused name logs nothing after it.
  EXPECT_EQ(calls.back(), "Jump+");
}
