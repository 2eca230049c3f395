/*
 * Checks the rolling number label UIRollNumber and the countdown label UITextTimer. Formatting is
 * tested apart from motion, with tables of values and expected strings. Motion is tested by
 * advancing a TestWorld and comparing the text, the value and how often the end callback ran. A
 * UIRollNumber begins a roll as soon as it is created, so tests that count ends must allow for
 * that first one.
 */
#include "game/ui/ui_roll_number.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/ui/text.h"
#include "game/ui/ui_text_timer.h"

using engine::GameObject;
using VT = UIRollNumber::VALUE_TYPE;

namespace {
struct Label {
  engine::TestWorld world;
  engine::Text* text = nullptr;
  UIRollNumber* roll = nullptr;
  int ends = 0;
  explicit Label(VT type = VT::INTEGER, float wait = 0) {
    // Inactive until the style, the wait and the callback are set, because activation already
    // begins a roll that uses them.
    GameObject* go = GameObject::Create("num", nullptr, false);
    text = go->AddComponent<engine::Text>();
    roll = go->AddComponent<UIRollNumber>();
    roll->valueType = type;
    roll->runWaitTimer = wait;
    roll->scrollEndEvent.push_back([this] { ++ends; });
    go->SetActive(true);
  }
};
}  // namespace

TEST(UIRollNumber, NineStylesAndTheShortFormAtItsBoundaries) {
  struct Case {
    float value;
    VT type;
    const char* text;
  };
  // Halves round to even: 2.5 gives 2, 3.5 gives 4 and 1.25 gives 1.2. TIMER lets the minutes pass
  // 60 (3725 = 62 * 60 + 5), while TIMER_FULL splits off the hours. The short form starts at 9999,
  // and the unit is chosen before rounding, which is why 999999 reads 1000.0K and not 1.0M.
  const Case cases[] = {
      {2.5f, VT::INTEGER, "2"},
      {3.5f, VT::INTEGER, "4"},
      {1.005f, VT::FIXED_2, "1.00"},
      {1.25f, VT::FIXED_1, "1.2"},
      {3725, VT::TIMER, "62:05"},
      {65, VT::TIMER, "01:05"},
      {3725, VT::TIMER_FULL, "1:02:05"},
      {0.456f, VT::PERCENTAGE, "46%"},
      {1234567, VT::THOUSAND_SEPARATOR, "1,234,567"},
      {5, VT::CUSTOMER, ""},
      {999, VT::KMBT_FIXED2, "999"},
      {1000, VT::KMBT_FIXED2, "1000"},
      {9998, VT::KMBT_FIXED2, "9998"},
      {9999, VT::KMBT_FIXED2, "10.0K"},
      {999999, VT::KMBT_FIXED2, "1000.0K"},  // the label's own ladder; the game's counters use FormatCountToFit
      {1000000, VT::KMBT_FIXED2, "1.0M"},
      {1500000, VT::KMBT_FIXED2, "1.5M"},
      {2147483647.0f, VT::KMBT_FIXED2, "2.1B"},
      {4.5e12f, VT::KMBT_FIXED2, "4.5T"},
      {1.5e15f, VT::KMBT_FIXED2, "1.5E15"},
      {3.4028235e38f, VT::KMBT_FIXED2, "MAX"},
  };
  for (const auto& c : cases) EXPECT_EQ(UIRollNumber::Format(c.value, c.type), c.text) << c.value;
}

TEST(UIRollNumber, TemplateAndSign) {
  Label l;
  l.roll->formatTemplate = "金币 {{0}} / {{0}}";
  l.roll->showPlusSymbol = true;
  // Both placeholders are filled. The plus goes before the whole text, while a minus stays with
  // the number.
  EXPECT_EQ(l.roll->TextFor(12), "+金币 12 / 12");
  EXPECT_EQ(l.roll->TextFor(-3), "金币 -3 / -3");
  // A template without the placeholder is passed over and the bare number is shown.
  l.roll->formatTemplate = "plain";
  EXPECT_EQ(l.roll->TextFor(7), "+7");
}

TEST(UIRollNumber, RollsATenthOfTheWayPerFrameAndEndsOnce) {
  Label l;
  l.world.Frame();  // the roll begun at creation ends at once: it is already at 0
  EXPECT_EQ(l.ends, 1);
  l.ends = 0;
  l.roll->ScrollTo(100);
  l.world.Frame();
  // Each frame covers a tenth of what is left: 10 of 100, then 9 of 90.
  EXPECT_NEAR(l.roll->value, 10, 1e-4);
  l.world.Frame();
  EXPECT_NEAR(l.roll->value, 19, 1e-4);
  int frames = 2;
  // The cap of 500 frames keeps a roll that never ends from hanging the test.
  while (l.roll->isScrolling && frames < 500) {
    l.world.Frame();
    ++frames;
  }
  // Exact equality needs the final jump onto the target; steps of a tenth only come closer and
  // closer to it.
  EXPECT_EQ(l.roll->value, 100);
  EXPECT_EQ(l.ends, 1);
  EXPECT_GT(frames, 100);  // 0.9^n * 100 <= 0.001 takes n = 110 frames
  EXPECT_LT(frames, 120);
  EXPECT_EQ(l.text->text(), "100");
  l.world.Frames(5);
  EXPECT_EQ(l.ends, 1);
}

TEST(UIRollNumber, ANewTargetRedirectsWithoutRestartingTheDelay) {
  Label l(VT::INTEGER, 0.5f);
  l.world.Advance(0.6f);  // the delayed roll begun at creation
  l.ends = 0;
  l.roll->ScrollTo(100);
  EXPECT_TRUE(l.roll->isDelayWait);
  l.world.Advance(0.3f);
  l.roll->ScrollTo(50);  // the delay already under way is kept
  // 0.3 + 0.25 = 0.55 s passes the 0.5 s wait counted from the first ScrollTo. A wait restarted by
  // the second would still have 0.25 s to go.
  l.world.Advance(0.25f);
  EXPECT_TRUE(l.roll->isScrolling);
  l.world.Advance(3);
  EXPECT_EQ(l.roll->value, 50);
  EXPECT_EQ(l.ends, 1);
  l.roll->ScrollTo(80);
  l.roll->Stop();  // cancels the pending start and lands at once
  EXPECT_FALSE(l.roll->isDelayWait);
  EXPECT_EQ(l.text->text(), "80");
  // Runs past the 0.5 s wait to show that the cancelled start does not fire late.
  l.world.Advance(1);
  EXPECT_FALSE(l.roll->isScrolling);
}

TEST(UIRollNumber, ForceSetValueJumpsAndEndsNextFrame) {
  Label l;
  l.roll->ForceSetValue(42);
  EXPECT_EQ(l.text->text(), "42");
  l.world.Frame();
  // The roll begun at creation has not had a frame yet, so it and the forced value share a single
  // end.
  EXPECT_EQ(l.ends, 1);
  EXPECT_FALSE(l.roll->isScrolling);
}

TEST(UIRollNumber, CustomerStyleNeverWritesTheLabel) {
  Label l(VT::CUSTOMER);
  l.text->SetText("mine");
  l.roll->ScrollTo(10);
  // Long enough for a roll to 10 to finish, so its last write is covered too.
  l.world.Frames(200);
  EXPECT_EQ(l.text->text(), "mine");
}

TEST(UITextTimer, TimeStampsByUnit) {
  struct Case {
    float t;
    const char* unit;
    const char* text;
  };
  // 3725.5 s is 1 h 2 min 5.5 s. "min" shows hours and minutes, "min-sec" lets the minutes pass
  // 60, and an unknown unit falls back to the "sec" form. Hours start again after a day, so 90000
  // s, or 25 h, reads 01:00:00. Fractions are cut: 59.9 stays at 59.
  const Case cases[] = {
      {3725.5f, "sec", "01:02:05"},      {3725.5f, "ms", "01:02:05:500"}, {3725.5f, "min-sec", "62:05"},
      {3725.5f, "min", "01:02"},         {1.005f, "ms", "00:00:01:05"},   {0.05f, "ms", "00:00:00:050"},
      {90000, "sec", "01:00:00"},        {59.9f, "other", "00:00:59"},
  };
  for (const auto& c : cases) EXPECT_EQ(UITextTimer::ParseTimeStamp(c.t, c.unit), c.text) << c.t << " " << c.unit;
}

TEST(UITextTimer, CountsDownAndKeepsTheLastTextWhenItEnds) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("timer", nullptr, false);
  auto* text = go->AddComponent<engine::Text>();
  auto* timer = go->AddComponent<UITextTimer>();
  int finished = 0;
  timer->finishEvents.push_back([&] { ++finished; });
  timer->timerTag = "t1";
  go->SetActive(true);
  EXPECT_EQ(UITextTimer::Find(go, "t1"), timer);
  EXPECT_EQ(UITextTimer::Find(go, "t2"), nullptr);
  // StartTimer replaces the tag set before, so a later Find has to use "egg".
  timer->StartTimer(3, "完成", "egg");
  EXPECT_EQ(timer->timerTag, "egg");
  EXPECT_EQ(timer->finishLabelString, "完成");
  world.Advance(0.5f, 16);
  EXPECT_EQ(text->text(), "00:00:02");
  EXPECT_FLOAT_EQ(timer->getPercentage(), 0.5f / 3);
  // 0.5 + 2.4375 leaves 0.0625 s, one frame. The text already reads zero because fractions are
  // cut, but the timer has not finished.
  world.Advance(2.4375f, 16);
  EXPECT_EQ(text->text(), "00:00:00");
  EXPECT_EQ(finished, 0);
  world.Advance(0.25f, 16);
  EXPECT_EQ(finished, 1);
  EXPECT_EQ(text->text(), "00:00:00");
  EXPECT_TRUE(timer->isPause);
  world.Advance(1, 16);
  EXPECT_EQ(finished, 1);
  // Stopping with true runs the finish events again, even after the timer has ended by itself.
  timer->StopTimer(true);
  EXPECT_EQ(finished, 2);
}

TEST(UITextTimer, SixStyles) {
  engine::TestWorld world;
  GameObject* go = GameObject::Create("timer");
  auto* timer = go->AddComponent<UITextTimer>();
  // The total of 200 is what PERCENTAGE measures against: 150 left means 50 gone, or 25%.
  timer->StartTimer(200);
  struct Case {
    UITextTimer::TIMER_TYPE type;
    float left;
    const char* text;
  };
  using TT = UITextTimer::TIMER_TYPE;
  const Case cases[] = {
      {TT::INTER, 125.5f, "126"},          {TT::PERCENTAGE, 150, "25%"},    {TT::TIMER_MINUTE, 3725, "01:02"},
      {TT::TIMER_SECOND, 125, "00:02:05"}, {TT::TIMER_MINUTE_SECOND, 125, "2:05"}, {TT::TIMER_MS, 1.25f, "00:00:01:250"},
  };
  for (const auto& c : cases) {
    timer->timeType = c.type;
    EXPECT_EQ(timer->TextFor(c.left), c.text) << static_cast<int>(c.type);
  }
}
