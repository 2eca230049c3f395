/*
 * Drives the random idle player on a small built-in skeleton and judges it by the animation starts
 * it causes. The fixture parses the skeleton, seeds the random generator and marks the app as
 * initialised; Build then assembles a figure, and advancing the test world lets loops finish and
 * new picks happen. START events are collected in one list that the tests examine for names, order
 * and fading. The statistical tests rely on the fixed seed, so they give the same result on
 * repeated runs.
 */
#include "game/farm/armature_random_play.h"

#include "engine/ambient_motion.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/random.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/testing.h"
#include "game/core/app.h"

using engine::Armature;
using engine::ArmatureEvent;
using engine::GameObject;
using engine::SkeletonFactory;

namespace {

// Two short idle loops and two one-offs; no default animation, so only the component plays.
const char* kFigure = R"({"name": "figure", "atlas": "farm", "armatures": [{"name": "Armature",
  "bones": [{"name": "root"}, {"name": "head", "parent": "root", "y": 10}],
  "slots": [{"name": "head", "bone": "head", "attachment": "bird_head"}],
  "skins": [{"name": "default", "slots": {"head": {"bird_head": {}}}}],
  "animations": [
    {"name": "idle", "duration": 0.5, "playTimes": 0, "bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 5}]}}},
    {"name": "idle2", "duration": 0.5, "playTimes": 0, "bones": {"head": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -5}]}}},
    {"name": "wave", "duration": 0.3, "playTimes": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": 20}]}}},
    {"name": "cheer", "duration": 0.3, "playTimes": 1, "bones": {"head": {"rotate": [{"time": 0, "angle": -20}]}}}]}]})";

// A copy of what matters at the moment of the START event, because fading and the number of active
// states change as the animation goes on.
struct Started {
  std::string name;
  bool fadingIn;
  size_t states;  // states on the armature when it started
};

class ArmatureRandomPlayTest : public ::testing::Test {
 protected:
  engine::TestWorld world;
  Armature* arm = nullptr;
  ArmatureRandomPlay* play = nullptr;
  std::vector<Started> started;

  void SetUp() override {
    // The component stays idle unless this flag is set. It is static, so TearDown resets it for
    // whatever test runs next.
    App::isInit = true;
    engine::Random::InitState(20261222);
    SkeletonFactory::Clear();
    // Must come before Build, which looks the armature up by the names registered here.
    ASSERT_TRUE(SkeletonFactory::ParseSkeletonData(kFigure, "figure"));
  }
  void TearDown() override {
    App::isInit = false;
    SkeletonFactory::Clear();
  }

  // Built inactive, fields set, then activated, as a scene builder does.
  void Build(std::vector<std::string> loops, std::vector<std::string> onces, int rate = 50) {
    // Created inactive so that the component is not activated before its lists and rate are filled
    // in.
    auto* go = GameObject::Create("figure", nullptr, false);
    arm = SkeletonFactory::BuildArmature("Armature", "figure", go);
    ASSERT_TRUE(arm);
    // Hooked up before the figure is activated, so the very first animation start is recorded too.
    arm->AddEventListener(ArmatureEvent::START, [this](const ArmatureEvent& e) {
      started.push_back({e.animationState->name(), e.animationState->isFadeIn(), arm->animation().states().size()});
    });
    play = go->AddComponent<ArmatureRandomPlay>();
    play->loopArr = std::move(loops);
    play->onceArr = std::move(onces);
    play->onceRate = rate;
    go->SetActive(true);
  }

  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (const auto& s : started) out.push_back(s.name);
    return out;
  }
  static bool IsOnce(const std::string& n) { return n == "wave" || n == "cheer"; }
};

TEST_F(ArmatureRandomPlayTest, DoesNothingWhenTheGameWasNotBootstrapped) {
  // Cleared before Build, so the component already finds it unset when it is activated. It then
  // takes no armature and registers no listeners.
  App::isInit = false;
  Build({"idle", "idle2"}, {"wave"});
  world.Advance(5);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(arm->animation().lastAnimationName(), "");
  EXPECT_FALSE(arm->HasEventListener(ArmatureEvent::COMPLETE));
  EXPECT_FALSE(arm->HasEventListener(ArmatureEvent::LOOP_COMPLETE));
  EXPECT_EQ(play->arm, nullptr);
}

TEST_F(ArmatureRandomPlayTest, HoldsStillWhileAmbientMotionIsPausedAndGoesOnFromThere) {
  Build({"idle"}, {});
  world.Advance(0.3);
  engine::AmbientMotion::Pause(true);
  // One frame passes before the time is read, so that the pause has taken effect and the later
  // comparison can be exact.
  world.Frame();
  const float held = arm->animation().lastAnimationState()->currentTime();
  world.Advance(2);
  EXPECT_EQ(arm->animation().lastAnimationState()->currentTime(), held);
  engine::AmbientMotion::Pause(false);
  world.Advance(0.1);
  EXPECT_GT(arm->animation().lastAnimationState()->currentTime(), held);
  EXPECT_EQ(arm->animation().timeScale, 1);
}

// A lone one-off does not start by itself: the opening pick is made from the loops, and with none
// playing no loop ever completes to trigger another pick. The component is nevertheless attached
// and listening.
TEST_F(ArmatureRandomPlayTest, WithoutLoopsNothingPlaysAtStart) {
  Build({}, {"wave"});
  world.Advance(3);
  EXPECT_TRUE(started.empty());
  EXPECT_EQ(play->arm, arm);
  EXPECT_TRUE(arm->HasEventListener(ArmatureEvent::COMPLETE));
}

TEST_F(ArmatureRandomPlayTest, WithoutOneOffsEverySwitchPicksALoop) {
  Build({"idle", "idle2"}, {});
  world.Advance(60);  // 120 loops, about 36 switches
  auto names = Names();
  ASSERT_GT(names.size(), 10u);
  for (const auto& n : names) EXPECT_TRUE(n == "idle" || n == "idle2") << n;
  EXPECT_GT(std::count(names.begin(), names.end(), "idle"), 0);
  EXPECT_GT(std::count(names.begin(), names.end(), "idle2"), 0);
}

TEST_F(ArmatureRandomPlayTest, AOneOffFadesInAndALoopFollowsWhenItEnds) {
  Build({"idle", "idle2"}, {"wave", "cheer"}, 100);
  world.Advance(60);
  ASSERT_GT(started.size(), 10u);
  EXPECT_FALSE(IsOnce(started.front().name));  // start picks a loop
  int onces = 0;
  for (size_t i = 0; i < started.size(); ++i) {
    if (!IsOnce(started[i].name)) continue;
    ++onces;
    // Faded in over 0.2 s while the loop it replaces fades out.
    EXPECT_TRUE(started[i].fadingIn);
    // Two states means the outgoing loop is still on the armature beside the incoming one-off; a
    // hard cut would leave just one.
    EXPECT_EQ(started[i].states, 2u);
    // The last recorded start may be a one-off whose successor has not begun yet, so it has
    // nothing to be compared with.
    if (i + 1 < started.size()) {
      EXPECT_FALSE(IsOnce(started[i + 1].name)) << i;
    }
  }
  EXPECT_GT(onces, 5);
}

TEST_F(ArmatureRandomPlayTest, OnceRateZeroNeverPicksAOneOff) {
  Build({"idle", "idle2"}, {"wave"}, 0);
  world.Advance(60);
  auto names = Names();
  ASSERT_GT(names.size(), 10u);
  EXPECT_EQ(std::count(names.begin(), names.end(), "wave"), 0);
}

TEST_F(ArmatureRandomPlayTest, APickOfAmnNameDoesNotRestartIt) {
  Build({"idle", "idle2"}, {});
  GameObject::Destroy(play->gameObject());
  world.Frame();
  started.clear();
  engine::Random::InitState(20261222);
  Build({"idle", "idle2"}, {});
  // Set after Build but before the world runs a frame. Picks of "idle2" are then ignored for the
  // whole minute, so only "idle" shows up, which also means that starting "idle" does not move
  // amnName along.
  play->amnName = "idle2";
  world.Advance(60);
  for (const auto& n : Names()) EXPECT_EQ(n, "idle");
  EXPECT_FALSE(Names().empty());
}

TEST_F(ArmatureRandomPlayTest, TheSameSeedPlaysTheSameSequence) {
  Build({"idle", "idle2"}, {"wave", "cheer"});
  world.Advance(30);
  auto first = Names();
  GameObject::Destroy(play->gameObject());
  world.Frame();
  started.clear();
  // Seeding comes after the old figure is gone and right before the new one is built, so both runs
  // draw from the same generator state.
  engine::Random::InitState(20261222);
  Build({"idle", "idle2"}, {"wave", "cheer"});
  world.Advance(30);
  EXPECT_EQ(Names(), first);
}

TEST_F(ArmatureRandomPlayTest, DestroyedComponentStopsListening) {
  Build({"idle", "idle2"}, {"wave"});
  world.Frame();
  // Removes only the component and leaves the armature alive, so its listener lists can still be
  // inspected. The frame run beforehand gives the component time to register, without which the
  // two checks for absence would mean little.
  engine::Destroy(play);
  world.Frame();
  EXPECT_FALSE(arm->HasEventListener(ArmatureEvent::COMPLETE));
  EXPECT_FALSE(arm->HasEventListener(ArmatureEvent::LOOP_COMPLETE));
  EXPECT_TRUE(arm->HasEventListener(ArmatureEvent::START));  // the test's own
}

}  // namespace
