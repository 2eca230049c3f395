/*
 * Checks two state machines: FSM, which runs the functions handed to AddState, and BhvFSM, a
 * component that reaches its states' code by messages. In both, the first state added becomes
 * current without its enter action, a change runs the old state's exit before the new one's enter,
 * and updates come from ticks or frames. The tests write each action to a list and compare the
 * whole list, so a missing, extra or misplaced call fails.
 */
#include "game/services/fsm.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "engine/time.h"
#include "game/services/bhv_fsm.h"

namespace {

// Records every action of states "a", "b", "c" as "a+" (enter), "a~" (update) and "a-" (exit).
struct Recorded {
  std::vector<std::string> calls;
  FSM fsm{true};
  // The actions capture `this`, so a Recorded has to stay where it was built; a copy would go on
  // writing to the first one's list.
  Recorded() {
    for (const char* n : {"a", "b", "c"}) {
      // Each action keeps its own copy of the name as a string, ready for the mark to be added.
      const std::string name = n;
      fsm.AddState(
          name, [this, name] { calls.push_back(name + "+"); }, [this, name] { calls.push_back(name + "~"); },
          [this, name] { calls.push_back(name + "-"); });
    }
  }
};

using Calls = std::vector<std::string>;

}  // namespace

TEST(FSM, EnterAndExitRunInOrder) {
  struct Case {
    const char* what;
    std::vector<std::string> changes;
    Calls calls;
    const char* current;
    const char* previous;  // "" for none
    const char* logLine;   // a line the change writes, or nullptr
  };
  // The chain goes from a to b, c and back to a, so the previous state at the end is c. A change
  // to the current state counts as a real one: a becomes its own previous state. The unknown name
  // leaves both the current and the previous state as the change to b set them.
  const Case cases[] = {
      {"the first state is current without its enter", {}, {}, "a", "", nullptr},
      {"the first change exits it and enters the target", {"b"}, {"a-", "b+"}, "b", "a", nullptr},
      {"changing to the current state exits and re-enters it", {"a"}, {"a-", "a+"}, "a", "a", nullptr},
      {"a chain", {"b", "c", "a"}, {"a-", "b+", "b-", "c+", "c-", "a+"}, "a", "c", "b > c"},
      {"an unknown name changes nothing", {"b", "zz"}, {"a-", "b+"}, "b", "a", "FSM:STATE IS NULL"},
  };
  for (const auto& c : cases) {
    Recorded r;
    // Created after the states have been added, so the log holds just what the changes write.
    engine::LogCapture log;
    for (const auto& s : c.changes) r.fsm.ChangeState(s);
    EXPECT_EQ(r.calls, c.calls) << c.what;
    ASSERT_NE(r.fsm.currentState(), nullptr) << c.what;
    EXPECT_EQ(r.fsm.currentState()->Name(), c.current) << c.what;
    // There is no previous state before the first change, so the pointer has to be tested before
    // its name is read.
    EXPECT_EQ(r.fsm.preState() ? r.fsm.preState()->Name() : "", c.previous) << c.what;
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine)) << c.what;
    }
  }
}

TEST(FSM, DuplicatesAndStatesOutsideTheListAreRefused) {
  Recorded r;
  engine::LogCapture log;
  r.fsm.AddState(r.fsm.GetState("b"));
  EXPECT_TRUE(log.Contains("FSM:Had added b"));
  EXPECT_EQ(r.fsm.fsmList.size(), 3u);
  // A complete state object that was never added. Handing it over directly must not get round the
  // list, and the refusal comes before the current state's exit has run.
  auto stranger = std::make_shared<FSM::State>("x");
  r.fsm.ChangeState(stranger);
  EXPECT_TRUE(log.Contains("FSM:STATE x NOT IN LIST"));
  EXPECT_TRUE(r.fsm.CompareState("a"));
  EXPECT_TRUE(r.calls.empty());
}

TEST(FSM, TickOfZeroDoesNothingAndOthersAddTheFrameTime) {
  engine::TestWorld world;
  engine::Time::deltaTime = 0.25f;
  struct Case {
    float tick;
    float duration;
    size_t updates;
  };
  // The argument is a switch and not an amount of time: -1 and 5 both add the 0.25 s of the frame
  // and run one update, while 0 does neither.
  const Case cases[] = {{0, 0, 0}, {-1, 0.25f, 1}, {5, 0.25f, 1}};
  for (const auto& c : cases) {
    Recorded r;
    r.fsm.Tick(c.tick);
    EXPECT_FLOAT_EQ(r.fsm.duration, c.duration) << c.tick;
    EXPECT_EQ(r.calls.size(), c.updates) << c.tick;
  }
  Recorded paused;
  // A paused machine ignores even a tick that is not zero.
  paused.fsm.paused = true;
  paused.fsm.Tick(1);
  EXPECT_TRUE(paused.calls.empty());
}

TEST(FSM, ResetAndRemoveAll) {
  engine::TestWorld world;
  engine::Time::deltaTime = 0.5f;
  Recorded r;
  // Without an argument the tick is not the zero one, so it runs an update and adds the 0.5 s that
  // ResetState has to take away again.
  r.fsm.Tick();
  r.fsm.ResetState();
  EXPECT_EQ(r.calls, (Calls{"a~", "a-", "a+"}));
  EXPECT_EQ(r.fsm.duration, 0);
  r.calls.clear();
  // The current state gets its exit before the list is emptied. The tick further down then finds
  // no current state and must add nothing to the calls.
  r.fsm.RemoveAllState();
  EXPECT_EQ(r.calls, (Calls{"a-"}));
  EXPECT_EQ(r.fsm.currentState(), nullptr);
  EXPECT_TRUE(r.fsm.fsmList.empty());
  r.fsm.Tick(1);
  EXPECT_EQ(r.calls, (Calls{"a-"}));
  r.fsm.SendMessage("nothing");  // nothing is stored under any name
}

namespace {
// The component that holds the states' code. `calls` is null until the test sets it and the
// handlers write through it unchecked, so it must be set before the first message. Run has no
// update handler and jump has none at all, which covers messages that nobody answers.
class StateCode : public engine::ComponentOf<StateCode> {
 public:
  std::vector<std::string>* calls = nullptr;
  StateCode() {
    RegisterMessage("OnIdleEnter", &StateCode::IdleEnter);
    RegisterMessage("OnIdleUpdate", &StateCode::IdleUpdate);
    RegisterMessage("OnIdleExit", &StateCode::IdleExit);
    RegisterMessage("OnRunEnter", &StateCode::RunEnter);
    RegisterMessage("OnRunExit", &StateCode::RunExit);
  }
  void IdleEnter() { calls->push_back("idle+"); }
  void IdleUpdate() { calls->push_back("idle~"); }
  void IdleExit() { calls->push_back("idle-"); }
  void RunEnter() { calls->push_back("run+"); }
  void RunExit() { calls->push_back("run-"); }
};
}  // namespace

TEST(BhvFSM, StatesReachTheirCodeByMessages) {
  engine::TestWorld world;
  std::vector<std::string> calls;
  auto* go = engine::GameObject::Create("hero");
  go->AddComponent<StateCode>()->calls = &calls;
  auto* fsm = go->AddComponent<BhvFSM>();
  EXPECT_EQ(BhvFSM::MessageName("idle", "Enter"), "OnIdleEnter");
  // "idle" becomes current here, and the list compared later has no "idle+", so no enter message
  // was sent for it.
  fsm->AddStates({"idle", "run", "jump"});
  EXPECT_EQ(fsm->currentState, "idle");
  world.Frames(2);
  fsm->ChangeState("run");
  fsm->ChangeState("jump");  // no component answers "OnJumpEnter": ignored
  world.Frame(0);            // a frame without time sends no update
  EXPECT_EQ(calls, (Calls{"idle~", "idle~", "idle-", "run+", "run-"}));
  EXPECT_EQ(fsm->preState, "run");
  engine::LogCapture log;
  fsm->ChangeState("swim");
  EXPECT_TRUE(log.Contains("FSM:STATE swim NOT IN LIST"));
  EXPECT_EQ(fsm->currentState, "jump");
  fsm->AddState("run");
  EXPECT_TRUE(log.Contains("FSM:Had added run"));
  fsm->ChangeState("idle");
  // Going from jump to idle has just written "idle+"; dropping it leaves the list with what the
  // removal sends.
  calls.clear();
  fsm->RemoveAllState();
  EXPECT_EQ(calls, (Calls{"idle-"}));
  EXPECT_EQ(fsm->currentState, "");
  // With no current state, frames that do have time in them send no update.
  world.Frames(2);
  EXPECT_EQ(calls, (Calls{"idle-"}));
}
