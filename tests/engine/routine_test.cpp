// Timed routines and delayed calls on the real frame loop with a virtual clock.
#include "engine/routine.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "engine/time.h"

namespace engine {
namespace {

// Each routine notes its steps with the frame they ran in.
class Runner : public ComponentOf<Runner> {
 public:
  std::vector<std::string> steps;
  bool flag = false;

  // Frame 0 is the time before the first world frame, so "end@51" means the step ran in the 51st
  // frame.
  void Note(const std::string& what) { steps.push_back(what + "@" + std::to_string(Time::frameCount)); }

  Routine Seconds(float s) {
    Note("begin");
    co_await WaitForSeconds(s);
    Note("end");
  }
  // Ticks once before each wait: started in frame 0, it ticks in frames 0 to n - 1 and ends in
  // frame n.
  Routine Frames(int n) {
    for (int i = 0; i < n; ++i) {
      Note("tick");
      co_await NextFrame();
    }
    Note("end");
  }
  Routine Fixed() {
    Note("begin");
    co_await NextFixedStep();
    Note("fixed");
  }
  Routine Until() {
    auto ready = [this] { return flag; };  // named first: never built in the co_await statement
    co_await WaitUntil(ready);
    Note("ready");
  }
  Routine While() {
    auto busy = [this] { return !flag; };
    co_await WaitWhile(busy);
    Note("free");
  }
  Routine Realtime(float s) {
    co_await WaitForSecondsRealtime(s);
    Note("real");
  }
  Routine DeactivateSelf() {
    Note("begin");
    co_await NextFrame();
    gameObject()->SetActive(false);
    Note("after-deactivate");  // the body goes on to its next wait
    co_await NextFrame();
    Note("never");
  }
  // The tag is taken by value because a coroutine keeps its parameters in its own frame; the copy
  // is still there after the wait, whatever became of the caller's argument.
  Routine Child(std::string tag) {
    Note("child-" + tag);
    co_await NextFrame();
    Note("child-done-" + tag);
  }
  Routine Parent() {
    Note("parent");
    co_await Child("a");
    Note("parent-after");
  }
  Routine Throws() {
    Note("begin");
    // The wait makes the exception come out while the frame loop resumes the routine, not inside
    // StartRoutine.
    co_await NextFrame();
    throw std::runtime_error("bad step");
  }
  Routine DestroySelf() {
    co_await NextFrame();
    GameObject::Destroy(gameObject());
    Note("still-here");  // the component is freed only at the end of the frame
    co_await NextFrame();
    Note("never");
  }
  // A capturing lambda named before the co_await statement (the safe form on GCC 12).
  Routine CapturesAString(std::string label) {
    std::string expected = label + "!";
    auto ready = [this, expected] { return flag && expected.size() > 1; };
    co_await WaitUntil(ready);
    Note(expected);
  }
  Routine Instant() {
    Note("instant");
    // This makes the function a coroutine although it never waits; without it there would be no
    // Routine to return.
    co_return;
  }
  Routine AwaitsInstant() {
    co_await Instant();
    Note("straight-on");
  }
  // Has no end of its own, so it is still running whenever a test stops it or destroys its object.
  Routine Forever() {
    for (;;) co_await NextFrame();
  }
};

// The members depend on their order: the world is built first, then the runner is created in it.
// steps() goes through the runner, so it must not be called once the runner is destroyed.
class RoutineTest : public ::testing::Test {
 protected:
  TestWorld world;
  Runner* runner = GameObject::Create("runner")->AddComponent<Runner>();
  std::vector<std::string>& steps() { return runner->steps; }
};

TEST_F(RoutineTest, StartRunsTheBodyAtOnceUpToTheFirstWait) {
  runner->StartRoutine(runner->Seconds(1.0f));
  EXPECT_EQ(steps(), (std::vector<std::string>{"begin@0"}));
}

TEST_F(RoutineTest, WaitForSecondsCountsGameTime) {
  runner->StartRoutine(runner->Seconds(0.85f));
  // 50 frames of 1/60 s are 0.833 s, just short of the 0.85 s asked for.
  world.Frames(50);
  EXPECT_EQ(steps().size(), 1u);
  world.Frame();  // 51 frames of 1/60 s make 0.85 s
  EXPECT_EQ(steps().back(), "end@51");
}

TEST_F(RoutineTest, ZeroSecondsStillWaitsOneFrame) {
  runner->StartRoutine(runner->Seconds(0.0f));
  // Nothing has ended yet: a wait of zero still gives up control and resumes in the next frame.
  EXPECT_EQ(steps().size(), 1u);
  world.Frame();
  EXPECT_EQ(steps().back(), "end@1");
}

TEST_F(RoutineTest, TimeScaleStopsGameTimeWaitsButNotRealtime) {
  runner->StartRoutine(runner->Seconds(0.1f));
  runner->StartRoutine(runner->Realtime(0.1f));
  // Advance(0.5) runs 30 frames of 1/60 s. The realtime wait ends after 0.1 s, in frame 6, while
  // the game time wait gets no nearer its end. With the scale back at 1 it still needs its whole
  // 0.1 s, 6 more frames, and ends in frame 36.
  Time::timeScale = 0;
  world.Advance(0.5f);
  EXPECT_EQ(steps(), (std::vector<std::string>{"begin@0", "real@6"}));
  Time::timeScale = 1;
  world.Advance(0.1f);
  EXPECT_EQ(steps().back(), "end@36");
}

TEST_F(RoutineTest, NextFrameResumesOncePerFrame) {
  runner->StartRoutine(runner->Frames(3));
  world.Frames(3);
  EXPECT_EQ(steps(), (std::vector<std::string>{"tick@0", "tick@1", "tick@2", "end@3"}));
}

TEST_F(RoutineTest, NextFixedStepWaitsForAFixedStep) {
  runner->StartRoutine(runner->Fixed());
  world.Frame(0.01f);  // no fixed step in this frame
  EXPECT_EQ(steps().size(), 1u);
  // The 0.01 s left over from the first frame is carried on, and with this frame's 0.01 s it is
  // enough for one fixed step.
  world.Frame(0.01f);
  EXPECT_EQ(steps().back(), "fixed@2");
}

TEST_F(RoutineTest, WaitUntilAndWaitWhileCheckEachFrame) {
  runner->StartRoutine(runner->Until());
  runner->StartRoutine(runner->While());
  world.Frames(3);
  EXPECT_TRUE(steps().empty());
  // Set between frames, after three checks that came out false; both routines see it at their next
  // check, in frame 4, and resume in the order they were started.
  runner->flag = true;
  world.Frame();
  EXPECT_EQ(steps(), (std::vector<std::string>{"ready@4", "free@4"}));
}

TEST_F(RoutineTest, DeactivatingItsObjectInsideTheRoutineStopsIt) {
  RoutineHandle h = runner->StartRoutine(runner->DeactivateSelf());
  world.Frame();
  EXPECT_EQ(steps(), (std::vector<std::string>{"begin@0", "after-deactivate@1"}));
  EXPECT_FALSE(h.IsRunning());
  runner->gameObject()->SetActive(true);
  world.Frames(3);
  EXPECT_EQ(steps().size(), 2u) << "cancelled, not paused";
  EXPECT_EQ(RoutineScheduler::liveCount(), 0u);
}

TEST_F(RoutineTest, AnInactiveAncestorStopsRoutinesAndRefusesNewOnes) {
  auto* root = GameObject::Create("root");
  // The runner's own active flag is never touched below; an inactive parent alone has to stop its
  // routines.
  runner->transform()->SetParent(root->transform());
  runner->StartRoutine(runner->Frames(10));
  root->SetActive(false);
  world.Frames(2);
  EXPECT_EQ(steps().size(), 1u);
  LogCapture log;
  // A refused start gives back a handle that tests false and logs one line, so the caller can tell
  // without an exception.
  EXPECT_FALSE(runner->StartRoutine(runner->Frames(1)));
  EXPECT_EQ(log.lines().size(), 1u);
}

TEST_F(RoutineTest, DisabledComponentKeepsItsRoutines) {
  runner->StartRoutine(runner->Frames(2));
  // Disabling the component is not the same as deactivating its object: only the latter ends
  // routines.
  runner->SetEnabled(false);
  world.Frames(2);
  EXPECT_EQ(steps().back(), "end@2");
}

TEST_F(RoutineTest, DestroyStopsRoutinesAndFreesTheirFrames) {
  runner->StartRoutine(runner->Forever());
  runner->StartRoutine(runner->Seconds(5));
  EXPECT_EQ(RoutineScheduler::liveCount(), 2u);
  GameObject::Destroy(runner->gameObject());
  // No frame has run since Destroy, so the routines are stopped at once and not at the end of the
  // frame.
  EXPECT_EQ(RoutineScheduler::liveCount(), 0u);
  world.Frames(2);
}

TEST_F(RoutineTest, ARoutineThatDestroysItsOwnObjectFinishesItsStep) {
  // The raw runner pointer dangles after the frame below, so the test looks at a Ref, which turns
  // false when its object is gone.
  Ref<Runner> ref = runner;
  runner->StartRoutine(runner->DestroySelf());
  world.Frame();  // the step goes on after Destroy; the runner is freed at the end (the sanitizer build checks)
  EXPECT_FALSE(ref);
  EXPECT_EQ(RoutineScheduler::liveCount(), 0u);
  world.Frames(2);
}

TEST_F(RoutineTest, StopRoutineWithStaleOrCurrentHandles) {
  RoutineHandle a = runner->StartRoutine(runner->Frames(1));
  RoutineHandle b = runner->StartRoutine(runner->Forever());
  // The first routine ends in frame 1, so after two frames its handle is stale while the second is
  // still running.
  world.Frames(2);
  EXPECT_FALSE(a.IsRunning());
  runner->StopRoutine(a);  // ended long ago: nothing happens
  EXPECT_TRUE(b.IsRunning());
  runner->StopRoutine(b);
  EXPECT_FALSE(b.IsRunning());
  // An empty handle is accepted as well and stops nothing.
  runner->StopRoutine(RoutineHandle());
  runner->StartRoutine(runner->Forever());
  runner->StopAllRoutines();
  EXPECT_EQ(RoutineScheduler::liveCount(), 0u);
}

TEST_F(RoutineTest, AwaitingAChildRoutineResumesWhenTheChildEnds) {
  runner->StartRoutine(runner->Parent());
  // The child runs up to its own first wait as part of the parent's start, so both notes fall in
  // frame 0.
  EXPECT_EQ(steps(), (std::vector<std::string>{"parent@0", "child-a@0"}));
  world.Frame();
  // Two notes from the start and two from this frame: the parent resumes in the same frame in
  // which the child ends, not one later.
  EXPECT_EQ(steps().size(), 4u);
  EXPECT_EQ(steps()[2], "child-done-a@1");
  EXPECT_EQ(steps()[3], "parent-after@1");
  // Stopping the parent stops the child.
  steps().clear();
  runner->StartRoutine(runner->Parent());
  runner->StopAllRoutines();
  // A child that was still running would note "child-done-a@2" here.
  world.Frames(2);
  EXPECT_EQ(steps(), (std::vector<std::string>{"parent@1", "child-a@1"}));
}

TEST_F(RoutineTest, AChildThatEndsAtOnceLetsTheParentGoStraightOn) {
  runner->StartRoutine(runner->AwaitsInstant());
  // No frame is run in this test: awaiting a child that never waits costs the parent no time.
  EXPECT_EQ(steps(), (std::vector<std::string>{"instant@0", "straight-on@0"}));
}

TEST_F(RoutineTest, CapturedValuesInNamedConditionsSurviveTheWait) {
  runner->StartRoutine(runner->CapturesAString("harvest"));
  world.Frames(2);
  runner->flag = true;
  world.Frame();
  EXPECT_EQ(steps(), (std::vector<std::string>{"harvest!@3"}));
}

TEST_F(RoutineTest, ExceptionInARoutineIsLoggedWithTheObjectName) {
  LogCapture log;
  RoutineHandle h = runner->StartRoutine(runner->Throws());
  // A second routine beside the failing one shows that an exception ends only the routine it came
  // from.
  runner->StartRoutine(runner->Frames(2));
  world.Frames(2);
  EXPECT_TRUE(log.Contains("Exception in routine of runner: bad step"));
  EXPECT_FALSE(h.IsRunning());
  EXPECT_EQ(steps().back(), "end@2") << "the other routine goes on";
}

TEST_F(RoutineTest, DelayedCallsRunWhenDueAndCanBeCancelled) {
  std::vector<std::string> calls;
  // The returned lambda outlives this call, so it copies s; calls is held by reference because it
  // lives until the end of the test.
  auto note = [&](std::string s) { return [&calls, s] { calls.push_back(s + "@" + std::to_string(Time::frameCount)); }; };
  runner->Invoke(note("later"), 0.5f);
  runner->Invoke(note("sooner"), 0.1f);
  runner->Invoke(note("zero"), 0.0f);
  InvokeId cancelled = runner->Invoke(note("cancelled"), 0.2f);
  runner->CancelInvoke(cancelled);
  EXPECT_TRUE(runner->IsInvoking());
  world.Advance(0.5f);
  // A delay of zero runs in the next frame and not inside Invoke. 0.1 s is 6 frames and 0.5 s is
  // 30; the cancelled call would have shown up in frame 12.
  EXPECT_EQ(calls, (std::vector<std::string>{"zero@1", "sooner@6", "later@30"}));
  EXPECT_FALSE(runner->IsInvoking());
}

TEST_F(RoutineTest, DelayedCallsDueInTheSameFrameRunInDueOrder) {
  std::vector<int> calls;
  // The later call is registered first, and one frame of 0.05 s makes both due, so running them in
  // order of registration would give 2, 1.
  runner->Invoke([&] { calls.push_back(2); }, 0.02f);
  runner->Invoke([&] { calls.push_back(1); }, 0.01f);
  world.Frame(0.05f);
  EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(RoutineTest, RepeatingCallsGoOnWhileInactiveAndEndWithTheObject) {
  int count = 0;
  runner->InvokeRepeating([&] { ++count; }, 0.1f, 0.1f);
  runner->gameObject()->SetActive(false);
  // Calls fall due at 0.1, 0.2 and 0.3 s, which makes three within 0.35 s. Unlike routines,
  // delayed calls don't stop when the object is inactive.
  world.Advance(0.35f);
  EXPECT_EQ(count, 3);
  // Without an id this ends the repetition too, although the id was never kept.
  runner->CancelInvoke();
  world.Advance(0.2f);
  EXPECT_EQ(count, 3);

  runner->Invoke([&] { ++count; }, 0.1f);
  GameObject::Destroy(runner->gameObject());
  // The call was due after 0.1 s, so 0.2 s would have run it had the object's end not dropped it.
  world.Advance(0.2f);
  EXPECT_EQ(count, 3);
}

TEST_F(RoutineTest, ExceptionInADelayedCallIsLogged) {
  LogCapture log;
  bool after = false;
  runner->Invoke([] { throw std::runtime_error("late"); }, 0.0f);
  // Due in the same frame as the throwing call and registered after it, so it runs only if the
  // exception is caught for each call separately.
  runner->Invoke([&] { after = true; }, 0.0f);
  world.Frame();
  EXPECT_TRUE(log.Contains("Exception in delayed call of runner: late"));
  EXPECT_TRUE(after);
}

}  // namespace
}  // namespace engine
