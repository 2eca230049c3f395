/*
 * Runs the opening and closing animations of windows against a simulated clock and checks their
 * state at chosen times. The alert scales its container between 0.8 and 1 while its background
 * fades to and from its own alpha. The pop animator appears, stays, shrinks and then destroys or
 * disables its object, and a window on the common base starts it when it opens and closes through
 * it. Windows are assembled inactive because the components find their parts and read their
 * settings on activation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/game_loop.h"
#include "engine/object.h"
#include "engine/testing.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "game/ui/amn_common.h"
#include "game/ui/ui_alert_open.h"
#include "game/ui/ui_base.h"
#include "game/ui/ui_pop_animate.h"

using engine::GameObject;
using engine::Vector3;

namespace {

// Counts the enables and disables a component inside the content sees.
class Watcher : public engine::ComponentOf<Watcher> {
 public:
  int enables = 0, disables = 0;
  void OnEnable() override { ++enables; }
  void OnDisable() override { ++disables; }
};

class AlertOpenTest : public ::testing::Test {
 protected:
  // The children must exist under these names before the window is activated, because the alert
  // looks them up itself. The background's alpha of 0.6 is the value that opening has to fade back
  // to.
  void SetUp() override {
    window = GameObject::Create("UISeedUp", nullptr, false);
    bg = GameObject::Create("bg", window->transform())->AddComponent<engine::Image>();
    bg->color = engine::Color(0, 0, 0, 0.6f);
    GameObject* container = GameObject::Create("container", window->transform());
    group = container->AddComponent<engine::CanvasGroup>();
    watcher = GameObject::Create("row", container->transform())->AddComponent<Watcher>();
    alert = window->AddComponent<UIAlertOpen>();
    window->SetActive(true);
  }
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Tweens::KillAll();
  }
  // Reads the transform the alert has found, so it is usable once SetUp has activated the window.
  engine::Transform* container() const { return alert->trsContainer; }

  engine::TestWorld world;
  GameObject* window = nullptr;
  engine::Image* bg = nullptr;
  engine::CanvasGroup* group = nullptr;
  Watcher* watcher = nullptr;
  UIAlertOpen* alert = nullptr;
};

TEST_F(AlertOpenTest, FindsItsPartsAndRecordsTheContainerScale) {
  EXPECT_EQ(alert->imgBg, bg);
  EXPECT_EQ(alert->canvasGroup, group);
  EXPECT_EQ(container()->name(), "container");
  // The record is keyed by instance ID, so it belongs to this very container and not to others of
  // the same name.
  EXPECT_TRUE(AmnCommon::Instance().mScale.contains(container()->GetInstanceID()));
}

TEST_F(AlertOpenTest, ReopeningStartsFromEightyPercentEveryTimeAndTheCloseCallbackRunsOnce) {
  int closed = 0;
  // The second round begins with what the first close left behind, scale 0.8 and both alphas 0. It
  // still has to end at scale 1 and alpha 0.6, so the end values cannot come from the current
  // state.
  for (int round = 0; round < 2; ++round) {
    alert->Open(E_AlertOpenType::Scale);
    EXPECT_FLOAT_EQ(container()->localScale().x, 0.8f) << round;
    EXPECT_FLOAT_EQ(bg->color.a, 0) << round;
    EXPECT_FLOAT_EQ(group->alpha, 1) << round;
    EXPECT_FALSE(container()->gameObject()->activeSelf()) << round;
    world.Frame();
    EXPECT_TRUE(container()->gameObject()->activeSelf()) << round;
    world.Advance(0.65f);
    EXPECT_FLOAT_EQ(container()->localScale().x, 1) << round;
    EXPECT_FLOAT_EQ(bg->color.a, 0.6f) << round;

    alert->Close([&] { ++closed; });
    // The close takes about half a second: at 0.45 s the callback has not run in this round, and
    // at 0.55 s it has.
    world.Advance(0.45f);
    EXPECT_EQ(closed, round);
    world.Advance(0.1f);
    EXPECT_EQ(closed, round + 1);
    EXPECT_FLOAT_EQ(container()->localScale().x, 0.8f) << round;
    EXPECT_FLOAT_EQ(group->alpha, 0) << round;
    EXPECT_FLOAT_EQ(bg->color.a, 0) << round;
    world.Advance(1);
    EXPECT_EQ(closed, round + 1);  // three tweens, one callback
  }
  // The content saw a disable and an enable for each opening's first frame.
  EXPECT_EQ(watcher->disables, 2);
  // The third enable is the window's own activation in SetUp. Closing adds no disable, since it
  // leaves the container active and merely transparent.
  EXPECT_EQ(watcher->enables, 3);
}

TEST_F(AlertOpenTest, BottomUpChangesNothing) {
  container()->SetLocalScale(Vector3(1, 1, 1));
  alert->Open(E_AlertOpenType::BottomUp);
  EXPECT_EQ(alert->mOpenType, E_AlertOpenType::BottomUp);
  world.Advance(0.7f);
  EXPECT_EQ(container()->localScale().x, 1);
  // This opening type is stored but starts no animation, so the background keeps its alpha of 0.6
  // and the container stays visible throughout.
  EXPECT_FLOAT_EQ(bg->color.a, 0.6f);
  EXPECT_TRUE(container()->gameObject()->activeSelf());
}

class PopAnimateTest : public ::testing::Test {
 protected:
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Tweens::KillAll();
  }
  // Settings go in through the callback before activation, because an automatic start happens on
  // waking and would miss later changes. The callback is a plain function pointer, so lambdas
  // passed here cannot capture; its result is ignored. The content member is overwritten by each
  // call and refers to the latest pop-up.
  UIPopAnimate* Make(bool configure(UIPopAnimate*) = nullptr) {
    GameObject* go = GameObject::Create("pop", nullptr, false);
    content = GameObject::Create("content", go->transform());
    auto* pop = go->AddComponent<UIPopAnimate>();
    pop->content = content;
    if (configure) configure(pop);
    go->SetActive(true);
    return pop;
  }
  engine::TestWorld world;
  GameObject* content = nullptr;
};

TEST_F(PopAnimateTest, DefaultsAppearStayShrinkAndAreDestroyedATenthAfterTheClose) {
  UIPopAnimate* pop = Make();
  // The reference turns false once the object is destroyed, so the loops below can test it before
  // touching the content or the pop-up.
  engine::Ref<GameObject> go(pop->gameObject());
  ASSERT_NE(pop->canvasGroup, nullptr);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 0.7f);
  EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0);

  world.Advance(0.5f);
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 1);
  // The clock is now at 0.95 s: half a second of appearing, then almost half a second of staying,
  // so closing has not yet begun.
  world.Advance(0.45f);  // shown for half a second
  EXPECT_FLOAT_EQ(content->transform()->localScale().x, 1);
  EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 1);

  double closedAt = -1;
  // Time moves one frame at a time to catch the frame in which the shrinking ends. The limit of 3
  // s keeps the test from hanging if that never happens.
  while (go && closedAt < 0 && engine::Time::time < 3) {
    world.Frame();
    if (go && content->transform()->localScale().x <= 0.7f + 1e-6f) closedAt = engine::Time::timeAsDouble;
  }
  ASSERT_GT(closedAt, 0);
  // Appearing, staying and closing take about 0.5 s each, which puts the end of the close at 1.5
  // s.
  EXPECT_NEAR(closedAt, 1.5, 0.05);
  EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0);
  while (go && engine::Time::time < 3) world.Frame();
  // Destruction can only be noticed at a frame boundary, so the tenth of a second may be off by
  // one frame, plus a little for rounding.
  EXPECT_NEAR(engine::Time::timeAsDouble - closedAt, 0.1, 1.0 / 60 + 1e-6);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(PopAnimateTest, DisableOnCloseKeepsTheCallbackAndDestroyStopsItsTweens) {
  // Both automatic steps are off, so PopStart and PopEnd below are the only triggers. With
  // isFadeOutDisable the object is switched off at the end instead of destroyed, and can still be
  // inspected.
  UIPopAnimate* pop = Make([](UIPopAnimate* p) {
    p->isAutoStartAnimate = false;
    p->isAutoEndAnimate = false;
    p->isFadeOutDisable = true;
    return true;
  });
  int calls = 0;
  pop->PopStart();
  world.Advance(0.6f);
  EXPECT_TRUE(pop->gameObject()->activeSelf());
  pop->PopEnd([&] { ++calls; });
  world.Advance(0.6f);
  EXPECT_FALSE(pop->gameObject()->activeSelf());
  EXPECT_EQ(calls, 1);
  // The callback has run once but stays stored in the component afterwards.
  EXPECT_TRUE(static_cast<bool>(pop->callbackAction));
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);

  UIPopAnimate* other = Make([](UIPopAnimate* p) {
    p->animatePopIn = UIPopAnimate::ANIMATE_STATE::ROTATE_Z;
    return true;
  });
  // The turn starts at (0.3 - 0.5) * 360 = -72 degrees and is applied during activation, before a
  // frame has passed.
  EXPECT_FLOAT_EQ(content->transform()->localEulerAngles().z, (0.3f - 0.5f) * 360);
  EXPECT_GT(engine::Tweens::ActiveCount(), 0);
  GameObject::Destroy(other->gameObject());
  // A frame is run before the count is read, so that the destruction and the stopping of its
  // tweens have taken effect.
  world.Frame();
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(PopAnimateTest, DelayedStartWaitsHiddenAndMovesSlideInFromBelow) {
  UIPopAnimate* pop = Make([](UIPopAnimate* p) {
    p->delayStartTime = 0.3f;
    p->animatePopIn = UIPopAnimate::ANIMATE_STATE::MOVE_UP;
    p->isAutoEndAnimate = false;
    return true;
  });
  EXPECT_FLOAT_EQ(pop->canvasGroup->alpha, 0);
  // During the delay the pop-up is hidden by its alpha alone; the content has not yet been moved
  // to its starting offset.
  EXPECT_EQ(content->transform()->localPosition().y, 0);
  world.Advance(0.31f);
  // Just 0.01 s after the delay the content is still more than 0.2 * 1280 = 256 units below its
  // resting place, so the slide has barely begun.
  EXPECT_LT(content->transform()->localPosition().y, -0.2f * 1280);
  world.Advance(0.6f);
  EXPECT_FLOAT_EQ(content->transform()->localPosition().y, 0);
  world.Advance(2);
  EXPECT_TRUE(pop->gameObject()->activeSelf());  // no closing of its own
}

// A window on UIBase opens with its redraw and its pop-up animation.
class BaseWindow : public engine::ComponentOf<BaseWindow, UIBase> {
 public:
  int refreshes = 0;
  void Refresh() override { ++refreshes; }
  // Gives the test a public way to call Init, which does the redraw and starts the pop-up.
  void Open() { Init(); }
};

TEST_F(PopAnimateTest, UIBaseRefreshesThenPlaysThePopUp) {
  GameObject* go = GameObject::Create("win", nullptr, false);
  auto* pop = go->AddComponent<UIPopAnimate>();
  pop->isAutoStartAnimate = false;
  pop->isAutoEndAnimate = false;
  auto* win = go->AddComponent<BaseWindow>();
  engine::Ref<GameObject> alive(go);
  go->SetActive(true);
  win->Open();
  EXPECT_EQ(win->refreshes, 1);
  // No content was assigned, so the animation scales the window object itself. The automatic start
  // is off, so the 0.7 can only come from opening the window.
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 0.7f);
  world.Advance(0.6f);
  win->Close();
  // The wait covers the half second of closing and the tenth of a second before the object is
  // destroyed.
  world.Advance(0.8f);
  EXPECT_FALSE(alive);  // destroyed
}

}  // namespace
