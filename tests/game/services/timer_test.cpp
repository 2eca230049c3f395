/*
 * Checks two timers: Timer, a plain value driven by hand through Tick, and the BhvTimer component,
 * driven by the frames of a TestWorld. The Timer cases feed tick lengths and read the state back.
 * The component cases share TimerScene, which notes the engine time in an OnTimeEvents callback,
 * so cycle lengths come out as differences between noted times.
 */
#include "game/services/timer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/object.h"
#include "engine/random.h"
#include "engine/testing.h"
#include "engine/time.h"
#include "game/services/bhv_timer.h"

using KivUtils::Timer;

TEST(Timer, TicksThroughItsStates) {
  struct Case {
    const char* what;
    float duration;
    bool loop;
    std::vector<float> ticks;
    std::vector<bool> onFinished;  // after each tick
    Timer::State last;
  };
  const Case cases[] = {
      {"1 s in 0.4 s steps finishes on the third tick", 1, false, {0.4f, 0.4f, 0.4f, 0.4f},
       {false, false, true, false}, Timer::State::Finished},
      {"zero duration runs 0.01 s", 0, false, {0.005f, 0.005f}, {false, true}, Timer::State::Finished},
      {"a loop spends one tick finished, then restarts from 0", 1, true, {0.6f, 0.6f, 0.6f, 0.6f, 0.6f},
       {false, true, false, false, true}, Timer::State::Finished},
  };
  for (const auto& c : cases) {
    Timer t;
    t.StartTimer(c.duration, c.loop);
    for (size_t i = 0; i < c.ticks.size(); ++i) {
      t.Tick(c.ticks[i]);
      // OnFinished holds for one tick only: 0.4 + 0.4 + 0.4 passes 1 s on the third tick, and the
      // fourth reads false although the state stays Finished. In the loop case the third tick just
      // restarts; had its 0.6 s counted, the fourth would already finish.
      EXPECT_EQ(t.OnFinished(), c.onFinished[i]) << c.what << " tick " << i;
    }
    EXPECT_EQ(t.state, c.last) << c.what;
  }
  Timer zero;
  zero.StartTimer(0, false);
  EXPECT_FLOAT_EQ(zero.duration, 0.01f);
}

TEST(Timer, NeverStartedStaysIdleWhileTimeGrows) {
  Timer t;
  for (int i = 0; i < 10; ++i) t.Tick(1);
  EXPECT_EQ(t.state, Timer::State::Idle);
  EXPECT_FALSE(t.OnFinished());
  EXPECT_FLOAT_EQ(t.ElapseTime(), 10);
  EXPECT_FLOAT_EQ(t.progress(), 1);
  EXPECT_FLOAT_EQ(t.LeftTime(), 0);
  t.StartTimer(2, false);
  t.paused = true;
  t.Tick(1);
  // Zero shows two things: StartTimer dropped the 10 s gathered before, and a paused tick adds
  // nothing.
  EXPECT_FLOAT_EQ(t.ElapseTime(), 0);
  t.paused = false;
  t.Tick(0.5f);
  EXPECT_FLOAT_EQ(t.progress(), 0.25f);
  EXPECT_FLOAT_EQ(t.LeftTime(), 1.5f);
}

namespace {
struct TimerScene {
  engine::TestWorld world;
  std::vector<float> at;  // game time of every cycle's end
  BhvTimer* timer = nullptr;
  explicit TimerScene(bool activeAtStart = true) {
    // Created inactive so that activeAtStart and the callback are in place before SetActive(true).
    // The callback captures this, so a TimerScene must stay where it was built.
    auto* go = engine::GameObject::Create("timer", nullptr, false);
    timer = go->AddComponent<BhvTimer>();
    timer->activeAtStart = activeAtStart;
    timer->OnTimeEvents.push_back([this] { at.push_back(engine::Time::time); });
    go->SetActive(true);
  }
};
}  // namespace

TEST(BhvTimer, DefaultsRunEveryTwoSecondsForEver) {
  TimerScene s;
  s.world.Advance(10.05f, 16);  // frames of 1/16 s add up exactly
  ASSERT_EQ(s.at.size(), 5u);
  for (size_t i = 0; i < s.at.size(); ++i) EXPECT_FLOAT_EQ(s.at[i], 2.0f * static_cast<float>(i + 1)) << i;
  EXPECT_TRUE(s.timer->isRunning());
}

TEST(BhvTimer, CountedCyclesStop) {
  TimerScene s(false);
  s.timer->StartTimer(1, 3, 0);
  s.world.Advance(5, 16);
  ASSERT_EQ(s.at.size(), 3u);
  // The tolerance is just under one frame of 1/16 s.
  for (size_t i = 0; i < 3; ++i) EXPECT_NEAR(s.at[i], static_cast<float>(i + 1), 0.06f) << i;
  EXPECT_FALSE(s.timer->isRunning());
  EXPECT_EQ(s.timer->loopTime, 3);
}

TEST(BhvTimer, RandomSpreadStaysInBoundsAfterAnExactFirstCycle) {
  engine::Random::InitState(7);
  TimerScene s(false);
  s.timer->StartTimer(2, 0, 0.5f);
  // Even cycles of 2.5 s, the longest allowed, fit more than 20 times into 60 s. The bounds below
  // are 2 ± 0.5 s, widened by about one frame of 1/64 s.
  s.world.Advance(60, 64);
  ASSERT_GT(s.at.size(), 20u);
  EXPECT_FLOAT_EQ(s.at[0], 2.0f);
  float shortest = 10, longest = 0;
  for (size_t i = 1; i < s.at.size(); ++i) {
    const float cycle = s.at[i] - s.at[i - 1];
    shortest = std::min(shortest, cycle);
    longest = std::max(longest, cycle);
    EXPECT_GE(cycle, 1.5f - 0.016f) << i;
    EXPECT_LE(cycle, 2.5f + 0.016f) << i;
  }
  EXPECT_LT(shortest, 1.9f);  // the spread is used, not just its centre
  EXPECT_GT(longest, 2.1f);
}

TEST(BhvTimer, DelayedStartAndStop) {
  TimerScene s(false);
  // The first argument is the delay and the second the cycle length, so the single cycle ends at 1
  // + 0.5 = 1.5 s.
  s.timer->DelayStartTimer(1, 0.5f);
  EXPECT_FALSE(s.timer->isRunning());
  s.world.Advance(1.2f, 20);
  EXPECT_TRUE(s.timer->isRunning());
  s.world.Advance(1, 20);
  ASSERT_EQ(s.at.size(), 1u);
  EXPECT_NEAR(s.at[0], 1.5f, 0.11f);
  EXPECT_FALSE(s.timer->isRunning());
  // Without arguments the length of 0.5 s is kept, as the LeftTime check below relies on.
  s.timer->StartTimer();
  s.world.Advance(0.2f, 20);
  s.timer->StopTimer();
  const float cur = s.timer->CurTime();
  s.world.Advance(1, 20);
  EXPECT_FLOAT_EQ(s.timer->CurTime(), cur);
  EXPECT_FLOAT_EQ(s.timer->LeftTime(), 0.5f - cur);
  s.timer->ResetTime();
  EXPECT_EQ(s.timer->GetProgress(), 0);
}
