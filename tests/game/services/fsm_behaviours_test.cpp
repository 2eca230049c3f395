/*
 * Checks three behaviours that are attached to animator states: one sends messages to a component
 * on the parent object, one resets triggers, and one draws a random float parameter. Each test
 * builds a small animator in a fresh world, calls Step(0) so that the first state is entered, and
 * then drives it with Play and Step. The results are read from the animator's parameters or from
 * the list of calls that the parent's component keeps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/animator.h"
#include "engine/random.h"
#include "engine/testing.h"
#include "game/services/fsm_clear_signals.h"
#include "game/services/fsm_message_pass.h"
#include "game/services/fsm_random_value.h"

using engine::Animator;
using engine::GameObject;

namespace {
// Receives the messages and notes them in order. It answers to the "OnAttack..." names alone, so a
// message built from a different state name would leave no trace in `calls`.
class Owner : public engine::ComponentOf<Owner> {
 public:
  std::vector<std::string> calls;
  Owner() {
    RegisterMessage("OnAttackEnter", &Owner::Enter);
    RegisterMessage("OnAttackUpdate", &Owner::Update_);
    RegisterMessage("OnAttackExit", &Owner::Exit);
  }
  void Enter() { calls.push_back("enter"); }
  void Update_() { calls.push_back("update"); }
  void Exit() { calls.push_back("exit"); }
};

// The members are initialised in the order they are declared: the world before the objects, and
// the parent before the body that hangs under it. Owner sits on the parent and the animator on the
// child, so a recorded call has gone up one level.
struct Rig {
  engine::TestWorld world;
  GameObject* parent = GameObject::Create("hero");
  GameObject* body = GameObject::Create("body", parent->transform());
  Owner* owner = parent->AddComponent<Owner>();
  Animator* animator = body->AddComponent<Animator>();
};
}  // namespace

TEST(FSMMessagePass, TellsTheParentInThePhasesItIsSetFor) {
  struct Case {
    bool enter, update, exit;
    std::string stateName;
    std::vector<std::string> calls;
  };
  // "attack" and "Attack" both have to reach "OnAttack...", so the first letter's case does not
  // matter. An empty name sends nothing, even with all three phases switched on.
  const Case cases[] = {
      {true, false, false, "attack", {"enter"}},
      {true, true, true, "attack", {"enter", "update", "update", "exit"}},
      {false, false, true, "Attack", {"exit"}},
      {true, true, true, "", {}},
  };
  for (const auto& c : cases) {
    Rig rig;
    auto pass = std::make_shared<FSMMessagePass>();
    pass->StateName = c.stateName;
    pass->enter = c.enter;
    pass->update = c.update;
    pass->exit = c.exit;
    rig.animator->AddState("Idle", 1, true);
    rig.animator->AddState("Attack", 1, false).behaviours.push_back(pass);
    rig.animator->AddTransition("Attack", "Idle", "", 1);
    rig.animator->Step(0);
    rig.animator->Play("Attack");
    // The state lasts one second and its time goes 0.4, 0.8, 1.2. The first two steps each send an
    // update; the third passes the end and sends the exit, not a third update.
    rig.animator->Step(0.4f);
    rig.animator->Step(0.4f);
    rig.animator->Step(0.4f);  // played once: back to Idle
    EXPECT_EQ(rig.owner->calls, c.calls) << c.stateName << c.enter << c.update << c.exit;
  }
}

TEST(FSMClearSignals, ResetsTriggersOnEnterAndExit) {
  Rig rig;
  auto clear = std::make_shared<FSMClearSignals>();
  clear->ClearEnter = {"hit"};
  clear->ClearExit = {"jump"};
  rig.animator->AddState("Idle", 1, true);
  rig.animator->AddState("Hurt", 1, true).behaviours.push_back(clear);
  rig.animator->Step(0);
  // No transition uses these triggers, so if one is reset, the behaviour did it. Both are set
  // before Hurt is entered: "hit" goes on entry, "jump" has to last until the exit.
  rig.animator->SetTrigger("hit");
  rig.animator->SetTrigger("jump");
  rig.animator->Play("Hurt");
  EXPECT_FALSE(rig.animator->GetTrigger("hit"));
  EXPECT_TRUE(rig.animator->GetTrigger("jump"));
  rig.animator->Play("Idle");
  EXPECT_FALSE(rig.animator->GetTrigger("jump"));
}

TEST(FSMRandomValue, DrawsOnEntryOrAtTheStartOfLaterCycles) {
  engine::Random::InitState(3);
  Rig rig;
  auto rnd = std::make_shared<FSMRandomValue>();
  rnd->floatKey = "blend";
  rnd->minValue = 5;
  rnd->maxValue = 6;
  rig.animator->AddState("Once", 1, false).behaviours.push_back(rnd);
  // One behaviour object serves both states, so it must cope with being entered from either.
  rig.animator->AddState("Loop", 1, true).behaviours.push_back(rnd);
  rig.animator->Step(0);
  const float first = rig.animator->GetFloat("blend");
  EXPECT_GE(first, 5);
  EXPECT_LE(first, 6);
  rig.animator->Play("Loop");
  // Wipes whatever entering Loop may have drawn. As -1 lies outside the range from 5 to 6, any
  // other value later on means a new draw.
  rig.animator->SetFloat("blend", -1);
  struct Step {
    float dt;
    bool draws;  // normalised time reaches 1.x with x <= 0.1
  };
  // Loop lasts one second, so the normalised time goes 0.5, 0.95, 1.05, 1.25, 2.05. The third and
  // fifth steps land within the first tenth of a later cycle and draw; the fourth, at 0.25 of its
  // cycle, is too late.
  const Step steps[] = {{0.5f, false}, {0.45f, false}, {0.1f, true}, {0.2f, false}, {0.8f, true}};
  for (const auto& s : steps) {
    rig.animator->Step(s.dt);
    const float v = rig.animator->GetFloat("blend");
    EXPECT_EQ(v != -1, s.draws) << rig.animator->GetCurrentAnimatorStateInfo().normalizedTime;
    if (s.draws) {
      EXPECT_GE(v, 5);
      EXPECT_LE(v, 6);
    }
    rig.animator->SetFloat("blend", -1);
  }
}
