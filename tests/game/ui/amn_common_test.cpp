/*
 * Checks the shared animation helper: it records a transform's starting scale and position by
 * instance ID, offers routines that wait a short delay and then tween, and flies pooled coins to a
 * counter. The routines run on a separate host object, so the target can be switched off during
 * the delay while its routine goes on. Starting a routine runs it up to its first wait, which is
 * why start values are checked before a frame has passed. The helper, the tweens and the audio are
 * global, so the fixture resets them around each test.
 */
#include "game/ui/amn_common.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/random.h"
#include "engine/silent_audio_backend.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/e_easy_poll_type.h"
#include "game/services/easy_pool_mgr.h"

using engine::Ease;
using engine::GameObject;
using engine::Transform;
using engine::Vector3;

namespace {

class AmnCommonTest : public ::testing::Test {
 protected:
  // The silent backend must be in place before a sound is played, because Voices reads it.
  // Destroying the helper drops the scales and positions recorded by an earlier test, which would
  // otherwise win over new ones.
  void SetUp() override {
    engine::Audio::UseSilent();
    AmnCommon::Destroy();
    host = GameObject::Create("host")->AddComponent<engine::CanvasGroup>();
    target = GameObject::Create("target", host->transform());
  }
  void TearDown() override {
    engine::GameLoop::ResetWorld();
    engine::Tweens::KillAll();
    engine::Audio::Shutdown();
  }
  AmnCommon& amn() { return AmnCommon::Instance(); }
  Transform* trs() { return target->transform(); }
  // The cast to a reference throws if the silent backend is not the current one, so a wrong setup
  // fails at once. The tests expect the count to grow with each FlyTag call, even after time has
  // passed.
  static size_t Voices(const std::string& file) {
    size_t n = 0;
    for (const auto& v : dynamic_cast<engine::SilentAudioBackend&>(engine::Audio::Backend()).voices())
      n += v.file == file;
    return n;
  }
  // A pool manager with the coin pool only.
  BhvEasyPool* CoinPool() {
    // The manager starts inactive so that the pool's size and the manager component are set before
    // anything wakes. Activating it last lets the pool fill with the intended size, and the tests
    // then count on 6 free coins.
    GameObject* mgr = GameObject::Create("EasyPoolMgr", nullptr, false);
    GameObject* poolObject = GameObject::Create(E_EasyPollType::UICoinTag, mgr->transform());
    GameObject::Create("coin", poolObject->transform());
    auto* pool = poolObject->AddComponent<BhvEasyPool>();
    pool->initCacheSize = 6;
    mgr->AddComponent<EasyPoolMgr>();
    mgr->SetActive(true);
    return pool;
  }

  engine::TestWorld world;
  engine::ScopedMemoryPrefs prefs;
  engine::Component* host = nullptr;
  GameObject* target = nullptr;
};

TEST_F(AmnCommonTest, TheFirstRecordWinsAndLookupsFallBackToNow) {
  trs()->SetLocalScale(Vector3(2, 2, 2));
  trs()->SetLocalPosition(Vector3(5, 6, 0));
  amn().RecordInitTransformInformation(trs());
  trs()->SetLocalScale(Vector3(3, 3, 3));
  trs()->SetLocalPosition(Vector3(7, 8, 0));
  // Both single recorders meet an existing entry and leave it alone: the scale stays 2 rather than
  // 3, and x stays 5 rather than 7.
  amn().RecordInitLocalScale(trs());
  amn().RecordInitLocalPos(trs());
  EXPECT_EQ(amn().mScale.at(trs()->GetInstanceID()).x, 2);
  EXPECT_EQ(amn().GetInitLocalPos(trs()).x, 5);

  GameObject* other = GameObject::Create("other");
  other->transform()->SetLocalPosition(Vector3(1, 1, 0));
  EXPECT_EQ(amn().GetInitLocalPos(other->transform()).x, 1);  // not recorded: where it is now
  // With one of the two transforms unrecorded the offset is zero, even though their current
  // positions differ.
  EXPECT_EQ(amn().GetPosOffset(trs(), other->transform()), Vector3::zero());
  amn().RecordInitLocalPos(other->transform());
  // The offset is the second record minus the first: (1, 1) - (5, 6) = (-4, -5). The first
  // transform now stands at (7, 8), so a result taken from current positions would be (-6, -7).
  EXPECT_EQ(amn().GetPosOffset(trs(), other->transform()), Vector3(-4, -5, 0));
}

TEST_F(AmnCommonTest, ScaleByRecordHidesAtEightyPercentThenGrowsBack) {
  amn().RecordInitLocalScale(trs());
  bool done = false;
  host->StartRoutine(amn().ScaleLocalOffsetByRecord(trs(), 0.8f, 0.6f, Ease::OutBack, 0.001f, [&] { done = true; }));
  EXPECT_FLOAT_EQ(trs()->localScale().x, 0.8f);
  EXPECT_FALSE(target->activeSelf());
  // The 0.001 s delay is shorter than a frame, so a single frame ends the wait, shows the target
  // and already moves the scale.
  world.Frame();
  EXPECT_TRUE(target->activeSelf());
  EXPECT_GT(trs()->localScale().x, 0.8f);  // growing from this frame on
  EXPECT_LT(trs()->localScale().x, 1.0f);
  float peak = 0;
  // At 60 frames a second, 36 frames cover the 0.6 s duration, and one frame has already been
  // spent above. The loop ends early once the callback has run, so the final scale is read right
  // after completion.
  for (int i = 0; i < 36 && !done; ++i) {
    world.Frame();
    peak = std::max(peak, trs()->localScale().x);
  }
  EXPECT_TRUE(done);
  EXPECT_GT(peak, 1.0f);  // out-back overshoots
  EXPECT_FLOAT_EQ(trs()->localScale().x, 1.0f);
}

TEST_F(AmnCommonTest, AMissingRecordLogsWaitsAFrameAndLeavesTheTarget) {
  struct Case {
    const char* line;
    std::function<engine::Routine()> start;
  };
  const std::vector<Case> cases = {
      {"not containsNodeScale == target",
       [&] { return amn().ScaleLocalOffsetByRecord(trs(), 0.8f, 0.6f, Ease::OutBack, 0.001f); }},
      {"not containsNodePos == target",
       [&] { return amn().MoveLocalOffsetByRecord(trs(), Vector3(0, -100, 0), 0.5f, Ease::OutSine, 0.001f); }},
      {"not containsNodePos == target",
       [&] { return amn().MoveScaleLocalByRecord(trs(), Vector3(0, -100, 0), 0.5f, 0.5f, Ease::OutSine, 0.001f); }},
  };
  // The capture is new for each case, so the third case has to log its line itself even though it
  // expects the same text as the second. The line must be there as soon as StartRoutine returns.
  for (const Case& c : cases) {
    engine::LogCapture log;
    trs()->SetLocalScale(Vector3(1, 1, 1));
    host->StartRoutine(c.start());
    EXPECT_TRUE(log.Contains(c.line)) << c.line;
    world.Frames(3);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_EQ(trs()->localScale().x, 1);
    EXPECT_EQ(trs()->localPosition(), Vector3::zero());
  }
}

TEST_F(AmnCommonTest, EachRoutineHidesItsTargetDuringTheDelayOnlyWhereItShould) {
  auto* image = target->AddComponent<engine::Image>();
  auto* text = target->AddComponent<engine::Text>();
  auto* group = target->AddComponent<engine::CanvasGroup>();
  // The ByRecord routines need this entry; without it they would log and leave the target visible,
  // and their hidden cases would fail.
  amn().RecordInitTransformInformation(trs());
  struct Case {
    const char* what;
    bool hidden;
    std::function<engine::Routine()> start;
  };
  const Vector3 a(1, 1, 0), b(2, 2, 0);
  // The flag says whether the target is inactive while the delay runs. Moves and recorded scalings
  // hide it, plain fades leave it active, FadeImageWithActive hides it, and ScaleLocal lets its
  // last argument decide.
  const std::vector<Case> cases = {
      {"MoveLocal", true, [&] { return amn().MoveLocal(trs(), a, b, 0.1f, Ease::Linear, 0.001f); }},
      {"MoveLocalOffsetByRecord", true,
       [&] { return amn().MoveLocalOffsetByRecord(trs(), a, 0.1f, Ease::Linear, 0.001f); }},
      {"ScaleLocal active", true, [&] { return amn().ScaleLocal(trs(), a, b, 0.1f, Ease::Linear, 0.001f, true); }},
      {"ScaleLocal", false, [&] { return amn().ScaleLocal(trs(), a, b, 0.1f, Ease::Linear, 0.001f, false); }},
      {"ScaleLocalOffsetByRecord", true,
       [&] { return amn().ScaleLocalOffsetByRecord(trs(), 0.5f, 0.1f, Ease::Linear, 0.001f); }},
      {"MoveScaleLocal", true, [&] { return amn().MoveScaleLocal(trs(), a, b, a, b, 0.1f, Ease::Linear, 0.001f); }},
      {"MoveScaleLocalByRecord", true,
       [&] { return amn().MoveScaleLocalByRecord(trs(), a, 0.5f, 0.1f, Ease::Linear, 0.001f); }},
      {"FadeCanvasGroup", false, [&] { return amn().FadeCanvasGroup(group, 0, 1, 0.1f, Ease::Linear, 0.001f); }},
      {"FadeText", false, [&] { return amn().FadeText(text, 0, 1, 0.1f, Ease::Linear, 0.001f); }},
      {"FadeImage", false, [&] { return amn().FadeImage(image, 0, 1, 0.1f, Ease::Linear, 0.001f); }},
      {"FadeImageWithActive", true,
       [&] { return amn().FadeImageWithActive(image, 0, 1, 0.1f, Ease::Linear, 0.001f); }},
  };
  for (const Case& c : cases) {
    host->StartRoutine(c.start());
    EXPECT_EQ(target->activeSelf(), !c.hidden) << c.what;
    world.Frame();
    EXPECT_TRUE(target->activeSelf()) << c.what;
    // The cases share one target, so each must finish before the next begins: 0.2 s is longer than
    // the 0.001 s delay plus the 0.1 s tween.
    world.Advance(0.2f);
  }
}

TEST_F(AmnCommonTest, RoutinesSetTheirStartAndReachTheirEnd) {
  auto* image = target->AddComponent<engine::Image>();
  auto* group = target->AddComponent<engine::CanvasGroup>();
  image->color = engine::Color(0.2f, 0.4f, 0.6f, 1);
  int calls = 0;
  host->StartRoutine(amn().FadeImage(image, 0.25f, 0.75f, 0.2f, Ease::InOutSine, 0.001f));
  host->StartRoutine(amn().FadeCanvasGroup(group, 1, 0, 0.2f, Ease::InOutSine, 0.001f, [&] { ++calls; }));
  host->StartRoutine(amn().MoveLocal(trs(), Vector3(0, -50, 0), Vector3(0, 10, 0), 0.2f, Ease::OutSine, 0.001f));
  EXPECT_FLOAT_EQ(image->color.a, 0.25f);
  // The fade writes alpha and keeps the other channels, so red stays 0.2 both at the start and
  // after the end.
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 1);
  EXPECT_FLOAT_EQ(trs()->localPosition().y, -50);
  // Three routines run side by side on one host, and 0.3 s covers the 0.001 s delay plus the 0.2 s
  // tween of each.
  world.Advance(0.3f);
  EXPECT_FLOAT_EQ(image->color.a, 0.75f);
  EXPECT_FLOAT_EQ(image->color.r, 0.2f);
  EXPECT_FLOAT_EQ(group->alpha, 0);
  EXPECT_FLOAT_EQ(trs()->localPosition().y, 10);
  EXPECT_EQ(calls, 1);
}

TEST_F(AmnCommonTest, FlyTagBurstsSixCoinsFliesThemHomeAndGivesThemBack) {
  BhvEasyPool* pool = CoinPool();
  // A fixed seed makes the random burst the same in every run, so the distance checks below cannot
  // change from run to run.
  engine::Random::InitState(11);
  const Vector3 start(100, 200, 0), aim(600, 1200, 0);
  GameObject* parent = GameObject::Create("tips");
  amn().FlyTag(6, start, aim, parent->transform(), Vector3(100, 100, 0), host);
  EXPECT_EQ(Voices("coinFly.ogg"), 1u);
  EXPECT_EQ(pool->freeCount(), 0);
  ASSERT_EQ(parent->transform()->childCount(), 6);
  // The coins are copied out of the parent's child list now, because they have moved back under
  // the pool by the end and could no longer be reached through this parent.
  std::vector<GameObject*> coins;
  for (Transform* c : parent->transform()->children()) {
    coins.push_back(c->gameObject());
    EXPECT_EQ(c->position(), start);  // every coin starts at the start point
  }

  world.Advance(0.38f);  // the burst has all but landed; the flight starts at 0.4 s
  float spreadSeen = 0;
  for (GameObject* c : coins) {
    const Vector3 p = c->transform()->position();
    // A spread of 100 by 100 is centred on the start, so a coin may land up to 50 away on each
    // axis: x from 50 to 150 and y from 150 to 250.
    EXPECT_LE(std::fabs(p.x - start.x), 50.0f);
    EXPECT_LE(std::fabs(p.y - start.y), 50.0f);
    spreadSeen = std::max(spreadSeen, std::fabs(p.x - start.x) + std::fabs(p.y - start.y));
  }
  // Staying within the limits would also hold if no coin had moved, so at least one must have left
  // the start point.
  EXPECT_GT(spreadSeen, 1.0f);

  world.Advance(1.02f);  // 1.4 s: the flight is over, the coins are at the counter
  for (GameObject* c : coins) {
    EXPECT_TRUE(c->activeSelf());
    EXPECT_LT(Vector3::Distance(c->transform()->position(), aim), 40.0f);
  }
  // At about 1.52 s the coins have been returned: switched off, placed under the pool again and
  // counted as free, with no tween left running on them.
  world.Advance(0.12f);
  for (GameObject* c : coins) {
    EXPECT_FALSE(c->activeSelf());
    EXPECT_EQ(c->transform()->parent(), pool->transform());
  }
  EXPECT_EQ(pool->freeCount(), 6);
  EXPECT_EQ(Voices("coinFly.ogg"), 1u);
  EXPECT_EQ(engine::Tweens::ActiveCount(), 0);
}

TEST_F(AmnCommonTest, FlyTagWithNoCoinsStillPlaysTheSound) {
  BhvEasyPool* pool = CoinPool();
  GameObject* parent = GameObject::Create("tips");
  // Zero and negative counts take no coin from the pool but still play the sound, so two calls
  // give two voices.
  amn().FlyTag(0, Vector3(), Vector3(1, 1, 0), parent->transform(), Vector3(100, 100, 0), host);
  amn().FlyTag(-3, Vector3(), Vector3(1, 1, 0), parent->transform(), Vector3(100, 100, 0), host);
  EXPECT_EQ(parent->transform()->childCount(), 0);
  EXPECT_EQ(pool->freeCount(), 6);
  EXPECT_EQ(Voices("coinFly.ogg"), 2u);
  // An inactive actor cannot fly coins: none leave the pool, the sound still plays.
  host->gameObject()->SetActive(false);
  amn().FlyTag(3, Vector3(), Vector3(1, 1, 0), parent->transform(), Vector3(100, 100, 0), host);
  EXPECT_EQ(pool->freeCount(), 6);
  EXPECT_EQ(Voices("coinFly.ogg"), 3u);
}

}  // namespace
