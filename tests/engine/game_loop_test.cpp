// The frame loop's phase order, fixed steps, time and application signals.
#include "engine/game_loop.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "engine/time.h"

namespace engine {
namespace {

// One shared list for components, routines and loop hooks, so that their order against each other
// can be compared.
std::vector<std::string> gPhases;

// Notes each callback by name. Its routine and its delayed call show where the loop resumes work
// that was put off.
class PhaseProbe : public ComponentOf<PhaseProbe> {
 public:
  void Start() override {
    gPhases.push_back("Start");
    StartRoutine(Waits());
    // Even a delay of zero does not run in the frame that asked for it; it comes after Update in
    // the next one.
    Invoke([] { gPhases.push_back("delayed"); }, 0.0f);
  }
  void FixedUpdate() override { gPhases.push_back("FixedUpdate"); }
  void Update() override { gPhases.push_back("Update"); }
  void LateUpdate() override { gPhases.push_back("LateUpdate"); }
  void OnDestroy() override { gPhases.push_back("OnDestroy"); }
  void OnApplicationPause(bool paused) override { gPhases.push_back(paused ? "pause" : "resume"); }
  void OnApplicationQuit() override { gPhases.push_back("quit"); }
  // The first wait resumes right after the FixedUpdate of a step, the second after Update in the
  // following frame.
  Routine Waits() {
    co_await NextFixedStep();
    gPhases.push_back("routine-fixed");
    co_await NextFrame();
    gPhases.push_back("routine-frame");
  }
};

class GameLoopTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gPhases.clear();
    for (auto [phase, label] : {std::pair{LoopPhase::Input, "input"}, std::pair{LoopPhase::Tweens, "tweens"},
                                std::pair{LoopPhase::Draw, "draw"}}) {
      // Before C++20 a lambda cannot capture a structured binding, so the label gets a plain
      // variable, which the hook then copies.
      std::string l = label;
      hooks.push_back(GameLoop::AddHook(phase, [l] { gPhases.push_back(l); }));
    }
  }
  void TearDown() override {
    // Hooks belong to the loop, not to the fixture. One left behind would run in later tests, and
    // some hold references to a test's locals.
    for (auto id : hooks) GameLoop::RemoveHook(id);
  }
  TestWorld world;
  std::vector<GameLoop::HookId> hooks;
};

TEST_F(GameLoopTest, OneFrameRunsThePhasesInOrder) {
  auto* probe = GameObject::Create("probe")->AddComponent<PhaseProbe>();
  // 0.02 s is exactly one fixed step, so every kind of phase shows up in one frame.
  world.Frame(0.02f);
  EXPECT_EQ(gPhases, (std::vector<std::string>{"input", "Start", "FixedUpdate", "routine-fixed", "Update", "tweens",
                                               "LateUpdate", "draw"}));
  gPhases.clear();
  // Flagged before the frame begins, so the probe gets no updates; its OnDestroy comes between the
  // tweens and the drawing.
  GameObject::Destroy(probe->gameObject());
  world.Frame(0.01f);
  EXPECT_EQ(gPhases, (std::vector<std::string>{"input", "tweens", "OnDestroy", "draw"}))
      << "the routine and the delayed call died with the object";
}

TEST_F(GameLoopTest, RoutinesAndDelayedCallsRunAfterUpdate) {
  GameObject::Create("probe")->AddComponent<PhaseProbe>();
  // Half a fixed step: Start runs and the routine begins to wait, but no step is due.
  world.Frame(0.01f);
  gPhases.clear();
  world.Frame(0.01f);  // the first fixed step comes now
  EXPECT_EQ(gPhases, (std::vector<std::string>{"input", "FixedUpdate", "routine-fixed", "Update", "delayed",
                                               "tweens", "LateUpdate", "draw"}));
  gPhases.clear();
  // 0.005 s is too short for another step, so FixedUpdate is absent while the frame wait still
  // ends.
  world.Frame(0.005f);
  EXPECT_EQ(gPhases, (std::vector<std::string>{"input", "Update", "routine-frame", "tweens", "LateUpdate", "draw"}));
}

// Counts steps and checks that deltaTime reads as the step's length during one, however long the
// frame is.
class FixedCounter : public ComponentOf<FixedCounter> {
 public:
  void FixedUpdate() override {
    ++steps;
    EXPECT_TRUE(Time::inFixedTimeStep);
    EXPECT_FLOAT_EQ(Time::deltaTime, 0.02f);
  }
  int steps = 0;
};

TEST_F(GameLoopTest, FixedStepsCatchUpButAStallDoesNotSnowball) {
  auto* counter = GameObject::Create("c")->AddComponent<FixedCounter>();
  // Two steps of 0.02 s fit. The 0.01 s left over joins the next frame's 0.01 s to make the third.
  world.Frame(0.05f);
  EXPECT_EQ(counter->steps, 2);  // 0.01 s carried over
  world.Frame(0.01f);
  EXPECT_EQ(counter->steps, 3);
  world.Frame(5.0f);  // a stall: at most 0.33 s of fixed steps
  // 0.33 s holds 16 whole steps, 0.32 s, where the full stall would have asked for 250.
  EXPECT_EQ(counter->steps, 3 + 16);
  EXPECT_FLOAT_EQ(Time::deltaTime, 5.0f) << "the frame time itself is not clipped";
  Time::timeScale = 0;
  world.Frame(0.1f);
  EXPECT_EQ(counter->steps, 19) << "no fixed steps while time stands still";
}

TEST_F(GameLoopTest, TimeAndTheVirtualClockMoveWithTheFrames) {
  int64_t start = Clock::UtcTicks();
  world.Frames(3, 0.5f);
  EXPECT_EQ(Time::frameCount, 3);
  EXPECT_FLOAT_EQ(Time::time, 1.5f);
  // A tick is 100 ns, so three frames of 0.5 s make 15 million.
  EXPECT_EQ(Clock::UtcTicks() - start, 15'000'000);
  Time::timeScale = 0.5f;
  // At half scale, one real second adds 0.5 s to the game's time, 1.5 + 0.5 = 2.0, and a whole one
  // to the unscaled time and the clock.
  world.Frame(1.0f);
  EXPECT_FLOAT_EQ(Time::deltaTime, 0.5f);
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime, 1.0f);
  EXPECT_FLOAT_EQ(Time::time, 2.0f);
  EXPECT_FLOAT_EQ(Time::unscaledTime, 2.5f);
  EXPECT_EQ(Clock::UtcTicks() - start, 25'000'000) << "the clock follows real seconds";
}

TEST_F(GameLoopTest, HooksAddedOrRemovedDuringAFrameChangeTheNextFrame) {
  GameLoop::HookId late = 0;
  int lateRuns = 0;
  hooks.push_back(GameLoop::AddHook(LoopPhase::Input, [&] {
    // Zero marks "not added yet", so the inner hook is added once. It joins the phase that is
    // running and must still wait for the next frame.
    if (!late) late = GameLoop::AddHook(LoopPhase::Input, [&] { ++lateRuns; });
  }));
  world.Frame();
  EXPECT_EQ(lateRuns, 0);
  world.Frame();
  EXPECT_EQ(lateRuns, 1);
  GameLoop::RemoveHook(late);
  world.Frame();
  EXPECT_EQ(lateRuns, 1);
}

TEST_F(GameLoopTest, AFailingHookIsLoggedAndTheFrameGoesOn) {
  hooks.push_back(GameLoop::AddHook(LoopPhase::Tweens, [] { throw std::runtime_error("tween broke"); }));
  GameObject::Create("probe")->AddComponent<PhaseProbe>();
  LogCapture log;
  world.Frame(0.01f);
  EXPECT_TRUE(log.ContainsPart("tween broke"));
  // Drawing comes after the tweens, so reaching it shows that the frame was not cut short.
  EXPECT_EQ(gPhases.back(), "draw");
}

TEST_F(GameLoopTest, ApplicationSignalsReachActiveComponents) {
  GameObject::Create("probe")->AddComponent<PhaseProbe>();
  // Inactive, so each signal below appears once and not twice.
  GameObject::Create("hidden", nullptr, false)->AddComponent<PhaseProbe>();
  gPhases.clear();
  Application::Pause(true);
  Application::Pause(false);
  EXPECT_FALSE(Application::quitRequested());
  Application::Quit();
  EXPECT_EQ(gPhases, (std::vector<std::string>{"pause", "resume", "quit"}));
  EXPECT_TRUE(Application::quitRequested());
}

// Five calls but only two changes of state, hence two entries.
TEST_F(GameLoopTest, PauseHooksRunOnlyWhenThePauseStateChanges) {
  GameObject::Create("probe")->AddComponent<PhaseProbe>();
  gPhases.clear();
  Application::Pause(false);  // not paused: nothing to resume
  Application::Pause(true);
  Application::Pause(true);  // focus lost, then minimised
  EXPECT_TRUE(Application::isPaused());
  Application::Pause(false);
  Application::Pause(false);
  EXPECT_FALSE(Application::isPaused());
  EXPECT_EQ(gPhases, (std::vector<std::string>{"pause", "resume"}));
}

TEST(ScreenSettings, AreSettable) {
  // These are shared statics, so the old values are kept and put back for later tests.
  int w = Screen::width, h = Screen::height;
  std::string model = SystemInfo::deviceModel;
  Screen::width = 1080;
  Screen::height = 2160;
  SystemInfo::deviceModel = "iPhone11,2";
  EXPECT_EQ(Screen::width * 2, Screen::height);
  EXPECT_EQ(SystemInfo::deviceModel, "iPhone11,2");
  Screen::width = w;
  Screen::height = h;
  SystemInfo::deviceModel = model;
}

}  // namespace
}  // namespace engine
