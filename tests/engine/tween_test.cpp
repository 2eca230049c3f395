/*
 * Compares the easing curves with reference formulas, then plays tweens and sequences in a world
 * whose time moves only when a test steps it. Most tests give a tween a getter and a setter over
 * local variables, call world.Frame with a chosen number of seconds and read the variable back, so
 * the expected values follow from the sum of the frame times. Tweens live in one list shared by
 * all tests, which is why the fixture empties it and why several tests end by counting what is
 * left.
 */
#include "engine/tween.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/testing.h"

using namespace engine;

namespace {

// The standard easing equations in their classic (t, b, c, d) form, in double precision, with
// b = 0, c = 1, d = 1; written out independently of the library so a slip in either shows.
double PI_ = 3.14159265358979323846;
// Four arcs of the same parabola. Each branch moves t to the middle of its arc and adds the height
// of the arc's lowest point. For t = 0.5 the second branch applies: 0.5 - 0.5455 = -0.0455,
// squared and times 7.5625 gives 0.015625, plus 0.75 gives 0.765625.
double OutBounceRef(double t) {
  if (t < 1 / 2.75) return 7.5625 * t * t;
  if (t < 2 / 2.75) { t -= 1.5 / 2.75; return 7.5625 * t * t + .75; }
  if (t < 2.5 / 2.75) { t -= 2.25 / 2.75; return 7.5625 * t * t + .9375; }
  t -= 2.625 / 2.75;
  return 7.5625 * t * t + .984375;
}
double Reference(Ease e, double t) {
  const double s = 1.70158;
  switch (e) {
    case Ease::Linear: return t;
    case Ease::InSine: return -std::cos(t * (PI_ / 2)) + 1;
    case Ease::OutSine: return std::sin(t * (PI_ / 2));
    case Ease::InOutSine: return -0.5 * (std::cos(PI_ * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::OutQuad: return -t * (t - 2);
    // The condition doubles t before either branch runs, so both branches work on 0 to 2; the
    // other InOut cases written this way do the same. For t = 0.75, t becomes 1.5 and the second
    // branch gives -0.5 * (0.5 * -1.5 - 1) = 0.875.
    case Ease::InOutQuad: return (t *= 2) < 1 ? 0.5 * t * t : -0.5 * ((t - 1) * (t - 3) - 1);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: return (t - 1) * (t - 1) * (t - 1) + 1;
    case Ease::InOutCubic: return (t *= 2) < 1 ? 0.5 * t * t * t : 0.5 * ((t - 2) * (t - 2) * (t - 2) + 2);
    case Ease::InQuart: return std::pow(t, 4);
    case Ease::OutQuart: return -(std::pow(t - 1, 4) - 1);
    case Ease::InOutQuart: return (t *= 2) < 1 ? 0.5 * std::pow(t, 4) : -0.5 * (std::pow(t - 2, 4) - 2);
    case Ease::InQuint: return std::pow(t, 5);
    case Ease::OutQuint: return std::pow(t - 1, 5) + 1;
    case Ease::InOutQuint: return (t *= 2) < 1 ? 0.5 * std::pow(t, 5) : 0.5 * (std::pow(t - 2, 5) + 2);
    // The power alone would give 2^-10, about 0.001, at t = 0. That is far outside the 1e-5
    // tolerance, so the start is set to 0 exactly.
    case Ease::InExpo: return t == 0 ? 0 : std::pow(2, 10 * (t - 1));
    case Ease::OutExpo: return t == 1 ? 1 : -std::pow(2, -10 * t) + 1;
    case Ease::InOutExpo:
      if (t == 0 || t == 1) return t;
      return (t *= 2) < 1 ? 0.5 * std::pow(2, 10 * (t - 1)) : 0.5 * (-std::pow(2, -10 * (t - 1)) + 2);
    case Ease::InCirc: return -(std::sqrt(1 - t * t) - 1);
    case Ease::OutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case Ease::InOutCirc:
      return (t *= 2) < 1 ? -0.5 * (std::sqrt(1 - t * t) - 1) : 0.5 * (std::sqrt(1 - (t - 2) * (t - 2)) + 1);
    case Ease::InElastic: {
      if (t == 0 || t == 1) return t;
      // ss is a quarter of the period p. At the end, where t - 1 is 0, the sine is therefore at
      // -90 degrees, or -1, and the curve lands on 1.
      double p = .3, a = 1, ss = p / 4;
      t -= 1;
      return -(a * std::pow(2, 10 * t) * std::sin((t - ss) * (2 * PI_) / p));
    }
    case Ease::OutElastic: {
      if (t == 0 || t == 1) return t;
      double p = .3, ss = p / 4;
      return std::pow(2, -10 * t) * std::sin((t - ss) * (2 * PI_) / p) + 1;
    }
    case Ease::InOutElastic: {
      if (t == 0 || t == 1) return t;
      double p = .3 * 1.5, ss = p / 4;
      // Maps t to -1..1 so that each half has its own formula. They meet at 0.5: with t = 0 the
      // sine is -1, and -1 * .5 + 1 = 0.5.
      t = t * 2 - 1;
      if (t < 0) return -.5 * (std::pow(2, 10 * t) * std::sin((t - ss) * (2 * PI_) / p));
      return std::pow(2, -10 * t) * std::sin((t - ss) * (2 * PI_) / p) * .5 + 1;
    }
    // The Back curves leave the range 0 to 1. At t = 0.5 this one gives 0.25 * (2.70158 * 0.5 -
    // 1.70158), about -0.088.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: return (t - 1) * (t - 1) * ((s + 1) * (t - 1) + s) + 1;
    case Ease::InOutBack: {
      double s2 = s * 1.525;
      return (t *= 2) < 1 ? 0.5 * (t * t * ((s2 + 1) * t - s2))
                          : 0.5 * ((t - 2) * (t - 2) * ((s2 + 1) * (t - 2) + s2) + 2);
    }
    case Ease::InBounce: return 1 - OutBounceRef(1 - t);
    case Ease::OutBounce: return OutBounceRef(t);
    // The first half is the bounce mirrored and the second half the bounce itself, each at half
    // height. For t = 0.25 it is (1 - OutBounceRef(0.5)) * .5 = (1 - 0.765625) / 2, about 0.117.
    case Ease::InOutBounce: return t < 0.5 ? (1 - OutBounceRef(1 - t * 2)) * .5 : OutBounceRef(t * 2 - 1) * .5 + .5;
    // No curve here comes near -1, so an ease without a formula above fails the comparison instead
    // of passing by chance.
    default: return -1;
  }
}

// An empty component that gives tweens a target to be bound to.
class Probe : public ComponentOf<Probe> {};

struct TweenFixture : ::testing::Test {
  TestWorld world;
  // This runs after the test body has returned, when the locals captured by the tweens' lambdas
  // are gone. The tweens are therefore killed without completing: completing would write end
  // values through those dead references.
  ~TweenFixture() override { Tweens::KillAll(false); }
};

}  // namespace

TEST(Ease, EveryCurveMatchesItsClassicFormula) {
  // Relies on the eases from Linear to InOutBounce being consecutive enumerators; Unset has no
  // formula of its own and is checked separately below.
  for (int e = static_cast<int>(Ease::Linear); e <= static_cast<int>(Ease::InOutBounce); ++e) {
    Ease ease = static_cast<Ease>(e);
    for (double t : {0.0, 0.25, 0.5, 0.75, 1.0})
      EXPECT_NEAR(EaseEvaluate(ease, static_cast<float>(t)), Reference(ease, t), 1e-5) << EaseName(ease) << " t=" << t;
    for (int i = 0; i <= 1000; ++i) {
      double t = i / 1000.0;
      // The reference gets t rounded to float as well, so both sides work from the same input and
      // the rounding of t does not count as an error. ASSERT stops at the first bad step instead
      // of reporting up to a thousand.
      ASSERT_NEAR(EaseEvaluate(ease, static_cast<float>(t)), Reference(ease, static_cast<float>(t)), 1e-5)
          << EaseName(ease) << " t=" << t;
    }
  }
  // Unset plays as OutQuad; for 0.3 that is -0.3 * (0.3 - 2) = 0.51.
  EXPECT_EQ(EaseEvaluate(Ease::Unset, 0.3f), EaseEvaluate(Ease::OutQuad, 0.3f));
}

TEST_F(TweenFixture, StartsNextFrameReadingTheStartValueThen) {
  float v = 0;
  auto& t = Tweens::To([&] { return v; }, [&](float x) { v = x; }, 10.0f, 1.0f).SetEase(Ease::Linear);
  v = 4;  // changed after creation, before the first step: the tween starts from 4
  EXPECT_FLOAT_EQ(v, 4);
  world.Frame(0.25f);
  // A quarter of the way from 4 to 10 is 5.5; a start value read at creation would have given 2.5.
  EXPECT_NEAR(v, 4 + 6 * 0.25f, 1e-4);
  bool done = false;
  // The callback is added while the tween is still running. By default a finished tween is
  // removed, so the reference t must not be used after that.
  t.OnComplete([&] { done = true; });
  world.Frames(3, 0.25f);
  EXPECT_FLOAT_EQ(v, 10);
  EXPECT_TRUE(done);
  world.Frame();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, UpdateCallbackSeesTheWrittenValue) {
  float v = 0;
  std::vector<float> seen;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 0.5f).SetEase(Ease::Linear).OnUpdate([&] {
    seen.push_back(v);
  });
  world.Frames(2, 0.25f);
  ASSERT_EQ(seen.size(), 2u);
  // The setter runs before the update callback; the other way round the list would hold 0 and 0.5.
  EXPECT_FLOAT_EQ(seen[0], 0.5f);
  EXPECT_FLOAT_EQ(seen[1], 1.0f);
}

TEST_F(TweenFixture, LoopsRestartAndEndlessLoopsGoOn) {
  float v = 0;
  Tweens::To([&] { return v; }, [&](float x) { v = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(2);
  // One frame may cross a loop boundary: 1.5 s is one full pass and half of the second. The next
  // frame reaches 2.5 s, beyond the two passes, so the value rests at the end and the rest of the
  // time is dropped.
  world.Frame(1.5f);
  EXPECT_NEAR(v, 0.5f, 1e-5);
  world.Frame(1.0f);
  EXPECT_FLOAT_EQ(v, 1.0f);
  EXPECT_EQ(Tweens::ActiveCount(), 0);

  float w = 0;
  Tweens::To([&] { return w; }, [&](float x) { w = x; }, 1.0f, 1.0f).SetEase(Ease::Linear).SetLoops(-1);
  // -1 loops without end: 10.25 s is ten passes and a quarter of the next, and the tween stays
  // active.
  world.Frame(10.25f);
  EXPECT_NEAR(w, 0.25f, 1e-4);
  EXPECT_EQ(Tweens::ActiveCount(), 1);
}

TEST_F(TweenFixture, PlayingCountLeavesOutWhatNoLongerMoves) {
  float v = 0;
  auto read = [&] { return v; };
  auto write = [&](float x) { v = x; };
  Sequence& kept = Tweens::CreateSequence();
  kept.SetAutoKill(false);
  kept.Append(Tweens::To(read, write, 1.0f, 0.5f));
  Tween& paused = Tweens::To(read, write, 2.0f, 5.0f);
  Tweens::To(read, write, 3.0f, 0.5f).SetDelay(2);
  // Four tweens were made but three count: the one appended to the sequence belongs to it and is
  // not counted on its own. A tween waiting out its delay does count.
  EXPECT_EQ(Tweens::PlayingCount(), 3);
  paused.Pause();
  EXPECT_EQ(Tweens::PlayingCount(), 2);
  world.Frame(1.0f);
  EXPECT_EQ(Tweens::PlayingCount(), 1) << "the kept sequence played out; the delayed tween still waits";
  // ActiveCount still includes the finished sequence, which is kept because auto-kill is off, and
  // the paused tween.
  EXPECT_GE(Tweens::ActiveCount(), 3);
  // The time is now 3 s, past the delayed tween's end at 2 + 0.5 s. The paused tween is unfinished
  // but does not count as playing.
  world.Frame(2.0f);
  EXPECT_EQ(Tweens::PlayingCount(), 0);
}

TEST_F(TweenFixture, SequencePlaysItemsOnOneTimeLine) {
  std::vector<std::string> log;
  float a = 0, b = 0;
  Sequence& s = Tweens::CreateSequence();
  s.AppendInterval(0.5f);
  s.Append(Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).SetEase(Ease::Linear)
               .OnComplete([&] { log.push_back("a"); }));
  // Join starts b together with the tween appended last, so the time line is: a from 0.5 to 1.5, b
  // from 0.5 to 1.0, and the callback at 1.5.
  s.Join(Tweens::To([&] { return b; }, [&](float x) { b = x; }, 2.0f, 0.5f).SetEase(Ease::Linear));
  s.AppendCallback([&] { log.push_back("cb"); });
  s.OnComplete([&] { log.push_back("seq"); });
  world.Frame(0.25f);
  EXPECT_EQ(a, 0);
  world.Frame(0.5f);  // 0.75: a at 0.25, b at 0.5 of 2
  EXPECT_NEAR(a, 0.25f, 1e-5);
  EXPECT_NEAR(b, 1.0f, 1e-5);
  world.Frame(1.0f);  // 1.75: past the end in one step
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_FLOAT_EQ(b, 2);
  // A single step passes the end of a, the callback and the end of the sequence, and they must
  // still fire in time-line order.
  EXPECT_EQ(log, (std::vector<std::string>{"a", "cb", "seq"}));
}

TEST_F(TweenFixture, KeptSequenceRollsAppendedTweensInTurn) {
  float v = 0;
  Sequence& s = Tweens::CreateSequence();
  s.SetAutoKill(false);
  // Later steps go through a handle, which can be asked whether the sequence is still there; a
  // plain reference cannot tell.
  TweenHandle handle = s;
  // The sequence is still empty here and has nothing to play; with auto-kill off it must survive
  // these frames.
  world.Frames(3);
  ASSERT_TRUE(handle.IsActive());
  auto add = [&](float to) {
    static_cast<Sequence*>(handle.get())
        ->Append(Tweens::To([&] { return v; }, [&](float x) { v = x; }, to, 0.4f).SetEase(Ease::Linear));
  };
  add(10);
  world.Frame(0.2f);
  // v is 5 at this moment. The new tween must read its start value when its turn comes, at 10,
  // which makes its halfway point 15; a start read now would give 12.5.
  add(20);  // queued behind the first
  world.Frame(0.2f);
  EXPECT_FLOAT_EQ(v, 10);
  world.Frame(0.2f);
  EXPECT_NEAR(v, 15, 1e-3);
  world.Frame(0.2f);
  EXPECT_FLOAT_EQ(v, 20);
  world.Frames(5);
  add(0);  // after completion the kept sequence plays the new part
  // Half of the way from 20 back to 0. The new part starts with this frame, and the idle frames
  // before it are not taken off its time.
  world.Frame(0.2f);
  EXPECT_NEAR(v, 10, 1e-3);
}

TEST_F(TweenFixture, DestroyedTargetStopsTheTweenWithoutCallbacks) {
  auto* go = GameObject::Create("mover");
  Transform* trs = go->transform();
  bool completed = false;
  Tweens::LocalMove(trs, Vector3(100, 0, 0), 1.0f).OnComplete([&] { completed = true; });
  world.Frame(0.5f);
  EXPECT_GT(trs->localPosition().x, 0);
  GameObject::Destroy(go);
  world.Frames(60);  // the transform is freed: the tween must not touch it
  EXPECT_FALSE(completed);
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, TweensGoOnWhileTheTargetIsInactive) {
  auto* go = GameObject::Create("hidden");
  Tweens::Scale(go->transform(), 2.0f, 0.5f);
  // Unlike destroying the target, hiding it does not stop the tween, so the scale still reaches 2.
  go->SetActive(false);
  world.Frames(2, 0.5f);
  EXPECT_FLOAT_EQ(go->transform()->localScale().x, 2.0f);
}

TEST_F(TweenFixture, KillByTargetOrIdWithOrWithoutCompleting) {
  auto* go = GameObject::Create("panel");
  auto* probe = go->AddComponent<Probe>();
  float a = 0, b = 0;
  int completes = 0;
  Tweens::To([&] { return a; }, [&](float x) { a = x; }, 1.0f, 1.0f).SetTarget(probe).OnComplete([&] { ++completes; });
  Tweens::To([&] { return b; }, [&](float x) { b = x; }, 1.0f, 1.0f).SetId("pop").OnComplete([&] { ++completes; });
  world.Frame(0.1f);
  // Kill returns how many tweens it ended. With true the tween jumps to its end value and fires
  // OnComplete; with false, as for "pop" below, the value stays where it was and no callback runs.
  EXPECT_EQ(Tweens::Kill(probe, true), 1);
  EXPECT_FLOAT_EQ(a, 1);
  EXPECT_EQ(completes, 1);
  EXPECT_EQ(Tweens::Kill("pop", false), 1);
  EXPECT_LT(b, 1);
  EXPECT_EQ(completes, 1);
  world.Frame();
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, RotationTurnsBeyond360AndJumpLandsOnTheEnd) {
  auto* go = GameObject::Create("spinner");
  Tweens::LocalRotate(go->transform(), Vector3(0, 0, 720), 1.0f).SetEase(Ease::Linear);
  Tweens::LocalJump(go->transform(), Vector3(10, 0, 0), 5.0f, 2, 1.0f).SetEase(Ease::Linear);
  world.Frame(0.25f);
  // A quarter of 720 is 180. The full turns are kept: the end reads 720 and is not wrapped to 0.
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 180, 1e-3);
  // Two jumps in 1 s take 0.5 s each, so 0.25 s is the middle of the first, at the full height of
  // 5. Both tweens run on one transform without disturbing each other.
  EXPECT_NEAR(go->transform()->localPosition().y, 5, 1e-3);  // top of the first jump
  world.Frame(0.75f);
  EXPECT_NEAR(go->transform()->localEulerAngles().z, 720, 1e-3);
  EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4);
  EXPECT_NEAR(go->transform()->localPosition().y, 0, 1e-4);
}

TEST_F(TweenFixture, FailingCallbackIsLoggedAndTheFrameGoesOn) {
  float other = 0;
  Tweens::To([] { return 0.0f; }, [](float) {}, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("boom"); });
  Tweens::To([&] { return other; }, [&](float x) { other = x; }, 1.0f, 0.1f);
  LogCapture capture;
  // Both tweens finish within this one frame. If the exception were to leave Frame, the test would
  // fail here instead of finding the message and the second tween at its end.
  world.Frame(0.2f);
  EXPECT_TRUE(capture.ContainsPart("boom"));
  EXPECT_FLOAT_EQ(other, 1);
}

#include "engine/sprite_renderer.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"

TEST_F(TweenFixture, FadesSpritesImagesAndCanvasGroups) {
  auto* go = GameObject::Create("faded");
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* group = go->AddComponent<CanvasGroup>();
  auto* child = GameObject::Create("img", go->transform());
  auto* image = child->AddComponent<Image>();
  image->color = Color(1, 0, 0, 1);
  Tweens::Fade(sprite, 0.0f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(group, 0.5f, 1.0f).SetEase(Ease::Linear);
  Tweens::Fade(image, 0.0f, 1.0f).SetEase(Ease::Linear);
  world.Frame(0.5f);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-5);
  // Halfway from 1 to 0.5, while the sprite and the image are halfway from 1 to 0.
  EXPECT_NEAR(group->alpha, 0.75f, 1e-5);
  EXPECT_NEAR(image->color.a, 0.5f, 1e-5);
  EXPECT_FLOAT_EQ(image->color.r, 1);  // only the alpha moves
}

TEST_F(TweenFixture, KeptSequenceGoesWithItsTarget) {
  auto* go = GameObject::Create("counter");
  auto* probe = go->AddComponent<Probe>();
  Sequence& s = Tweens::CreateSequence();
  // Auto-kill is off, so finishing does not remove the sequence. Tying it to the probe gives it an
  // end: it goes when the probe's object is destroyed.
  s.SetAutoKill(false).SetTarget(probe);
  TweenHandle handle = s;
  world.Frames(2);
  ASSERT_TRUE(handle.IsActive());  // completed, kept
  GameObject::Destroy(go);
  world.Frames(2);
  EXPECT_FALSE(handle.IsActive());
  EXPECT_EQ(Tweens::ActiveCount(), 0);
}

TEST_F(TweenFixture, SequenceKilledByItsOwnCallbackStopsWithinALongFrame) {
  int calls = 0;
  Sequence& s = Tweens::CreateSequence();
  s.AppendInterval(0.1f);
  // Made before the callback that captures it by reference, and in the same scope, so it is valid
  // when the callback runs.
  TweenHandle handle = s;
  s.AppendCallback([&] {
    ++calls;
    handle.Kill();
  });
  s.SetLoops(3);
  // Three loops of 0.1 s fit into this one step. The sequence must notice the kill between loops;
  // if it played on, calls would be 3.
  world.Frame(1.0f);  // covers all three loops at once
  EXPECT_EQ(calls, 1);
}
