// The frame driver on a virtual timeline: which frames a player would see change are presented,
// when the loop rests and how it wakes, and when ambient motion pauses.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ambient_motion.h"
#include "engine/clock.h"
#include "engine/frame_driver.h"
#include "engine/frame_presenter.h"
#include "engine/render/sprite.h"

using namespace engine;

namespace {

DrawItem Rect(float x, float y, float w, float h, float alpha = 1) {
  DrawItem it;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.color = Color(1, 1, 1, alpha);
  return it;
}

DrawList ListOf(std::vector<DrawItem> items) {
  DrawList list;
  for (auto& it : items) list.Add(it);
  return list;
}

// A small figure at (100, 100) and a dialog over the middle of the screen after it.
struct Scene {
  DrawItem figure = Rect(100, 100, 40, 60);
  DrawItem dialog = Rect(50, 50, 300, 300);
  DrawItem label = Rect(400, 400, 50, 20);
  std::vector<DrawItem> Items() const { return {figure, dialog, label}; }
};

const Sprite kPanel("panel", nullptr, Sprite::Source::Svg, "");

struct PresenterCase {
  const char* what;
  void (*change)(Scene&);
  bool changed;
};

const PresenterCase kPresenterCases[] = {
    {"nothing changed", [](Scene&) {}, false},
    {"the figure moves under the dialog", [](Scene& s) { s.figure.x += 5; }, false},
    {"the figure turns under the dialog", [](Scene& s) {
       s.figure.angle = 30;
       s.figure.cx = 120;
       s.figure.cy = 130;
     }, false},
    {"the figure moves out from under the dialog", [](Scene& s) { s.figure.x = 330; }, true},
    {"the figure turns a corner out of the dialog", [](Scene& s) {
       s.figure.y = 285;  // upright it would just fit (to y 345)
       s.figure.angle = 45;
       s.figure.cx = 120;
       s.figure.cy = 315;
     }, true},
    {"the figure moves under a see-through dialog", [](Scene& s) {
       s.dialog.color.a = 0.9f;
       s.figure.x += 5;
     }, true},
    {"the dialog itself changes", [](Scene& s) { s.dialog.color = Color(1, 0, 0, 1); }, true},
    {"an item after the dialog changes", [](Scene& s) { s.label.x += 1; }, true},
    {"an item not drawn changes", [](Scene& s) {
       s.label.color.a = 0;
       s.label.x += 1;
     }, true},  // it was drawn before: its disappearance shows
    {"the figure moves under the dialog's sprite, opaque there", [](Scene& s) {
       s.dialog.sprite = &kPanel;
       s.dialog.uv = {0.25f, 0.25f, 0.75f, 0.75f};
       s.figure.x += 5;
     }, true},  // the dialog changed from a rectangle to a sprite
    {"the figure moves outside its clip rectangle", [](Scene& s) {
       s.label.clip = {0, 0, 10, 10, true};
       s.label.x += 5;
     }, true},  // the label's clip changed, which is a change in itself
};

class FramePresenterCases : public ::testing::TestWithParam<PresenterCase> {};

TEST_P(FramePresenterCases, PresentsOnlyWhatCanBeSeenToChange) {
  const PresenterCase& c = GetParam();
  FramePresenter presenter;
  Scene scene;
  DrawList first = ListOf(scene.Items());
  EXPECT_TRUE(presenter.Changed(first)) << "the first frame is always presented";
  presenter.Presented(first);
  c.change(scene);
  EXPECT_EQ(presenter.Changed(ListOf(scene.Items())), c.changed) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Cases, FramePresenterCases, ::testing::ValuesIn(kPresenterCases));

TEST(FramePresenter, CoversOnlyWithSpritePartsTheBackendCallsOpaque) {
  bool opaque = false;
  FramePresenter presenter([&opaque](const Sprite&, const UvRect& uv) { return opaque && uv.u0 > 0; });
  Scene scene;
  scene.dialog.sprite = &kPanel;
  scene.dialog.uv = {0.1f, 0.1f, 0.9f, 0.9f};
  DrawList list = ListOf(scene.Items());
  presenter.Presented(list);
  scene.figure.x += 3;
  EXPECT_TRUE(presenter.Changed(ListOf(scene.Items()))) << "not opaque: the figure shows through";
  opaque = true;
  EXPECT_FALSE(presenter.Changed(ListOf(scene.Items())));
  scene.dialog.uv.u0 = 0;  // a part the test calls see-through
  EXPECT_TRUE(presenter.Changed(ListOf(scene.Items())));
}

TEST(FramePresenter, ComparesWithTheFramePresentedNotTheLastOneBuilt) {
  FramePresenter presenter;
  Scene scene;
  DrawList list = ListOf(scene.Items());
  presenter.Presented(list);
  scene.figure.x += 3;  // hidden: not presented
  EXPECT_FALSE(presenter.Changed(ListOf(scene.Items())));
  scene.dialog.x = 200;  // the dialog slides away: the figure shows where it is now
  EXPECT_TRUE(presenter.Changed(ListOf(scene.Items())));
}

TEST(FramePresenter, AnotherClearColourOrItemCountOrALostPictureIsPresented) {
  FramePresenter presenter;
  Scene scene;
  DrawList list = ListOf(scene.Items());
  presenter.Presented(list);
  DrawList other = ListOf(scene.Items());
  other.clearColor = Color(0, 0, 1, 1);
  EXPECT_TRUE(presenter.Changed(other));
  EXPECT_TRUE(presenter.Changed(ListOf({scene.figure, scene.dialog})));
  presenter.Invalidate();
  EXPECT_TRUE(presenter.Changed(ListOf(scene.Items())));
}

// A game of one square that moves a pixel a frame while `moving` is set, or once its game time
// reaches `startAt`.
class Game : public FrameDriver::Host {
 public:
  void Step(float dt) override {
    steps.push_back(dt);
    time += dt;
    if (moving || time >= startAt) x += dt * 60;
  }
  void Build(DrawList& list) override {
    list.Clear();
    list.Add(Rect(x, 10, 20, 20));
  }
  void Show(const DrawList&) override {
    ++shown;
    shownX.push_back(x);
  }
  bool InMotion() override { return inMotion; }
  bool moving = true;
  bool inMotion = true;
  double startAt = 1e9;
  double time = 0;
  float x = 0;
  std::vector<float> steps;
  std::vector<float> shownX;
  int shown = 0;
};

class FrameDriverTest : public ::testing::Test {
 protected:
  // Half a second into a second of the clock: countdown seconds are far off.
  FrameDriverTest() { Clock::UseVirtual(Clock::kUnixEpochTicks + 1000 * Clock::kTicksPerSecond + Clock::kTicksPerSecond / 2); }
  ~FrameDriverTest() override {
    AmbientMotion::Pause(false);
    Clock::UseReal();
  }
  // Runs the loop for `seconds`: waits until each wake-up as the window would; counts ticks that stepped.
  int Run(FrameDriver& driver, double seconds) {
    const double end = now + seconds;
    int stepped = 0;
    while (now < end) {
      const FrameDriver::TickResult t = driver.Tick(now);
      stepped += t.stepped;
      last = t;
      now = std::max(t.wakeAt, now);
    }
    return stepped;
  }
  Game game;
  double now = 100;
  FrameDriver::TickResult last;
};

TEST_F(FrameDriverTest, WhileSomethingMovesEveryFrameIsSteppedAndDrawnAtTheFullRate) {
  FrameDriver driver(game);
  const int stepped = Run(driver, 1.0);
  EXPECT_NEAR(stepped, 60, 1);
  EXPECT_EQ(game.shown, stepped);
  EXPECT_FALSE(driver.resting());
  for (size_t i = 1; i < game.steps.size(); ++i) EXPECT_NEAR(game.steps[i], 1.0 / 60.0, 1e-6);
}

TEST(FramePacing, KeepsTheBeatAndGoesOnAtOnceWhenBehindWithoutCatchingUp) {
  FramePacing pacing;
  EXPECT_DOUBLE_EQ(pacing.NextFrame(1.0, 1.005), 1.0 + 1.0 / 60.0);
  // A present that blocked until the display's next refresh: the next frame runs at once, then
  // the beat goes on from there.
  EXPECT_DOUBLE_EQ(pacing.NextFrame(1.0, 1.02), 1.02);
  EXPECT_DOUBLE_EQ(pacing.NextFrame(1.02, 1.021), 1.02 + 1.0 / 60.0);
  EXPECT_DOUBLE_EQ(pacing.NextFrame(1.0, 3.0), 3.0) << "a long stall is not caught up";
}

TEST_F(FrameDriverTest, AStillFrameRestsAfterAFewFramesAndLooksAgainOnlyNowAndThen) {
  FrameDriver driver(game);
  Run(driver, 0.5);
  game.moving = false;
  const int shownBefore = game.shown;
  Run(driver, 0.1);
  EXPECT_TRUE(driver.resting());
  game.inMotion = false;
  const int64_t built = driver.framesBuilt();
  const double gameTime = game.time;
  const int woke = Run(driver, 2.0);
  EXPECT_EQ(game.shown, shownBefore) << "nothing new: nothing drawn";
  EXPECT_NEAR(woke, 20, 1) << "woken every rest probe (0.1 s) only";
  EXPECT_EQ(driver.framesBuilt() - built, woke) << "one look a probe while nothing is in motion";
  EXPECT_NEAR(game.time - gameTime, 2.0, 0.11) << "the game still sees all the time that passed";
  EXPECT_NEAR(game.steps.back(), 1.0 / 60.0, 1e-6) << "in frames of the full rate";
  // Motion starting on its own is seen by the next look, and from then on every frame is drawn.
  game.moving = true;
  Run(driver, 0.1);
  const int shownAtStart = game.shown;
  const int moving = Run(driver, 1.0);
  EXPECT_NEAR(moving, 60, 1);
  EXPECT_EQ(game.shown - shownAtStart, moving);
}

TEST_F(FrameDriverTest, AMotionThatStartsWhileTheLoopRestsIsDrawnFromItsFirstFrame) {
  FrameDriver driver(game);
  game.moving = false;
  Run(driver, 1.0);
  ASSERT_TRUE(driver.resting());
  game.startAt = game.time + 0.05;  // a timer half-way to the next look
  const int shown = game.shown;
  Run(driver, 0.5);
  ASSERT_GT(game.shown, shown);
  EXPECT_NEAR(game.shownX[static_cast<size_t>(shown)], 1, 1e-3) << "the first frame drawn is the motion's first";
  for (size_t i = static_cast<size_t>(shown) + 1; i < game.shownX.size(); ++i)
    EXPECT_NEAR(game.shownX[i] - game.shownX[i - 1], 1, 1e-3) << "then one frame's motion per frame drawn";
}

TEST_F(FrameDriverTest, ATouchWakesTheRestingLoopAtOnceAndAnEarlyWakeUpRunsNothing) {
  FrameDriver driver(game);
  game.moving = false;
  Run(driver, 1.0);
  ASSERT_TRUE(driver.resting());
  const FrameDriver::TickResult early = driver.Tick(now - 0.05);
  EXPECT_FALSE(early.stepped);
  driver.OnInput(now - 0.05);
  EXPECT_TRUE(driver.Tick(now - 0.05).stepped);
  EXPECT_FALSE(driver.resting());
}

TEST_F(FrameDriverTest, AWakeUpThatIsNoTouchLooksAtOnceButKeepsTheLoopResting) {
  FrameDriver driver(game);
  game.moving = false;
  Run(driver, 1.0);
  ASSERT_TRUE(driver.resting());
  driver.Wake(now - 0.05);
  const FrameDriver::TickResult t = driver.Tick(now - 0.05);
  EXPECT_TRUE(t.stepped);
  EXPECT_FALSE(t.drawn);
  EXPECT_TRUE(driver.resting());
  Run(driver, 60);
  driver.Wake(now);
  EXPECT_TRUE(AmbientMotion::paused()) << "a mouse passing over the window does not hold ambient motion off";
}

TEST_F(FrameDriverTest, ALostPictureIsDrawnAgainAtOnce) {
  FrameDriver driver(game);
  game.moving = false;
  Run(driver, 1.0);
  const int shown = game.shown;
  driver.OnExposed();
  EXPECT_TRUE(driver.Tick(now - 0.09).drawn);
  EXPECT_EQ(game.shown, shown + 1);
}

TEST_F(FrameDriverTest, RestingWakesJustAfterTheClocksNextSecond) {
  FramePacing pacing;
  pacing.restProbe = 5;  // far longer than a second: the countdown second decides
  FrameDriver driver(game, pacing);
  game.moving = false;
  Run(driver, 0.1);
  ASSERT_TRUE(driver.resting());
  const FrameDriver::TickResult t = driver.Tick(now);
  ASSERT_TRUE(t.stepped);
  // The virtual clock moved with the steps; the wake-up is just past its next whole second.
  const int64_t ticks = Clock::UtcTicks();
  const double intoSecond = static_cast<double>(ticks % Clock::kTicksPerSecond) / Clock::kTicksPerSecond;
  EXPECT_NEAR(t.wakeAt - now, 1 - intoSecond + 0.002, 1e-6);
}

TEST_F(FrameDriverTest, AmbientMotionPausesAMinuteAfterTheLastTouchAndATouchBringsItBack) {
  FrameDriver driver(game);
  Run(driver, 59);
  EXPECT_FALSE(AmbientMotion::paused());
  Run(driver, 2);
  EXPECT_TRUE(AmbientMotion::paused());
  driver.OnInput(now);
  EXPECT_FALSE(AmbientMotion::paused());
  Run(driver, 30);
  EXPECT_FALSE(AmbientMotion::paused());
  {
    FrameDriver other(game);
    Run(other, 61);
    EXPECT_TRUE(AmbientMotion::paused());
  }
  EXPECT_FALSE(AmbientMotion::paused()) << "a driver gives the motion back when it ends";
}

}  // namespace
