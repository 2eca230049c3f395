// The farm controller on the real scene: set-up from the record, the two hints, the order of the
// unlock handlers, the speed-up advert, the standing yield, the speed-up sprite's gray-out.
#include <gtest/gtest.h>

#include "engine/input_colliders.h"
#include "engine/skeleton/armature.h"
#include "engine/sprite_renderer.h"
#include "game/events/global_event.h"
#include "game/farm/farm_scene_fixture.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "game/farm/armature_random_play.h"
#include "game/farm/sprite_land_auto_fit.h"

using KivEvents::GameEvents;
using KivEvents::GlobalEvent;
using KivEvents::GlobalEvents;
using KivEvents::UIEvenets;

// Turns the hint flags of the six plots into lists of indexes, so one comparison checks both that
// the right plot has the hint and that no other plot has it.
class GameTest : public FarmSceneTest {
 protected:
  static std::vector<int> SeedTips() {
    std::vector<int> v;
    for (int i = 0; i < 6; ++i)
      if (land(i)->isShowSeedTip) v.push_back(i);
    return v;
  }
  static std::vector<int> UnlockTips() {
    std::vector<int> v;
    for (int i = 0; i < 6; ++i)
      if (land(i)->isShowUnLockTip) v.push_back(i);
    return v;
  }
};

TEST_F(GameTest, FreshFarmHintsTheFirstEmptyAndTheFirstLockedPlot) {
  Boot();
  EXPECT_EQ(SeedTips(), std::vector<int>{0});
  EXPECT_EQ(UnlockTips(), std::vector<int>{3});
  EXPECT_TRUE(land(0)->goSeedTip->activeSelf());
  EXPECT_TRUE(land(3)->goUnLockTip->activeSelf());
  // Plot 4 is locked as well, but only the first locked plot offers the unlock; the later ones
  // show the plain lock sign.
  EXPECT_TRUE(land(4)->goLockTip->activeSelf());
  EXPECT_FALSE(land(4)->goUnLockTip->activeSelf());
}

TEST_F(GameTest, OnlyTheFirstPlotUnlockedGetsThePlantingHintAndPlotOneTheUnlockHint) {
  // Level -1 marks a locked plot and 0 an unlocked one without upgrades, so only plot 0 can be
  // planted and plot 1 is the first locked one.
  Boot([](DataSave& d) { d.landUpLv = {0, -1, -1, -1, -1, -1}; });
  EXPECT_EQ(SeedTips(), std::vector<int>{0});
  EXPECT_EQ(UnlockTips(), std::vector<int>{1});
}

TEST_F(GameTest, UnlockingMovesTheUnlockHintToTheNextLockedPlot) {
  Boot();
  HoldEvents();
  // Does what a tap on the plot would have done: OnTap leaves the plot's index here before its
  // dialog opens.
  Ctrl().landSelectIndex = 3;
  GlobalEvent::Dispatcher(UIEvenets::UnlockLandItem, 3);
  // The plot's handler ran first: it cleared its hint before the controller looked for one.
  EXPECT_EQ(land(3)->landLv(), 0);
  EXPECT_EQ(Data().landUpLv[3], 0);
  EXPECT_EQ(UnlockTips(), std::vector<int>{4});
  EXPECT_TRUE(land(4)->goUnLockTip->activeSelf());
  EXPECT_FALSE(land(3)->goUnLockTip->activeSelf());
  EXPECT_FALSE(land(3)->goLockTip->activeSelf());
}

TEST_F(GameTest, PlantingOnTheHintedPlotMovesTheHintOneFixedStepLater) {
  Boot();
  HoldEvents();
  Ctrl().landSelectIndex = 0;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  // The planted plot drops its hint inside the dispatch, but the next plot is not chosen yet, so
  // for a moment no plot has one.
  EXPECT_EQ(SeedTips(), std::vector<int>{});
  // Long enough to hold one fixed step, which is when the hint reappears on plot 1, the next empty
  // plot.
  world.Frame(0.021f);
  EXPECT_EQ(SeedTips(), std::vector<int>{1});
  EXPECT_TRUE(land(1)->goSeedTip->activeSelf());
}

TEST_F(GameTest, HarvestingWhileAnotherPlotHasTheHintLeavesItThere) {
  Boot([](DataSave& d) {
    d.landSeedLv[0] = 0;
    d.landSeedTimeRecord[0] = 0;  // ripe long ago
  });
  HoldEvents();
  world.Frame();
  // Plot 0 is planted, so the hint starts on plot 1. After the harvest plot 0 is empty again and
  // comes first in order, yet the hint must not jump back; the three frames give a late move time
  // to show.
  ASSERT_EQ(SeedTips(), std::vector<int>{1});
  land(0)->OnTap();
  world.Frames(3);
  EXPECT_EQ(SeedTips(), std::vector<int>{1});
}

TEST_F(GameTest, AdShowSpeedsUpGrowingCropsOnlyForTheSpeedUpAdvert) {
  Boot([](DataSave& d) {
    d.landSeedLv[0] = 0;  // ripe
    d.landSeedTimeRecord[0] = 0;
    d.landSeedLv[1] = 0;  // growing, 500 s left
    d.landSeedTimeRecord[1] = engine::Clock::UtcTicks() + 500LL * App::TIMERECORD_UNIT;
  });
  HoldEvents();
  world.Frame();
  const float before = land(1)->seedTime();
  // First round without the speed-up type: only the 2 s that pass on the clock may be missing from
  // the crop.
  App::adType = E_ADType::None;
  GlobalEvent::Dispatcher(GlobalEvents::ADShow);
  world.Advance(2);
  EXPECT_NEAR(land(1)->seedTime(), before - 2, 0.05f);

  App::adType = E_ADType::RiceTimeReduce;
  GlobalEvent::Dispatcher(GlobalEvents::ADShow);
  world.Advance(2);
  // Both rounds together took 4 s of clock time, and the speed-up removes adReduceTime once on
  // top. The 2 s advance also leaves the reduction time to finish.
  EXPECT_NEAR(land(1)->seedTime(), before - 4 - static_cast<float>(Config().csvConfig.adReduceTime), 0.05f);
  // The ripe plot stays ripe and the empty one stays empty, so the speed-up touches only crops
  // that are still growing.
  EXPECT_EQ(land(0)->mSeedState, E_SeedState::Gain);
  EXPECT_EQ(land(2)->seedLv(), -1);
}

TEST_F(GameTest, StandingYieldSumsThePlantedCropsAndLandUpgradeAddsSeedZerosYield) {
  Boot([](DataSave& d) {
    d.landSeedLv[0] = 0;
    d.landSeedLv[2] = 0;
    d.landSeedTimeRecord[0] = d.landSeedTimeRecord[2] = engine::Clock::UtcTicks() + 1000LL * App::TIMERECORD_UNIT;
  });
  HoldEvents();
  EXPECT_EQ(Ctrl().totalYield(), 2 * Ctrl().GetSeedYield(0));
  // The record is raised first and the event sent after it; the plot then shows level 1. Nothing
  // was planted in between, so the step from two to three times the yield of seed 0 comes from the
  // upgrade event alone.
  Data().landUpLv[0] = 1;
  GlobalEvent::Dispatcher(UIEvenets::LandItemUp, 0);
  EXPECT_EQ(Ctrl().totalYield(), 3 * Ctrl().GetSeedYield(0));
  EXPECT_EQ(land(0)->landLv(), 1);
}

TEST_F(GameTest, SpeedUpSpriteIsGrayAndDeafWhileTheFieldsAreEmpty) {
  Boot();
  HoldEvents();
  Game* g = game();
  // Input reaches the sprite through this collider, so disabling it is what makes the gray sprite
  // ignore taps. Planting switches it back on within the dispatch, with no frame needed.
  auto* collider = g->trsAdSpeedUp->GetComponent<engine::PolygonCollider2D>();
  EXPECT_FALSE(collider->enabled());
  Ctrl().landSelectIndex = 0;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  EXPECT_TRUE(collider->enabled());
  EXPECT_EQ(g->trsAdSpeedUp->gameObject()->name(), "btn_adGain");
}

// 1080 by 1920 is the reference with scale 1. A narrower screen (1080/2340, about 0.46 against
// 0.56) and a wider one (1536/2048 = 0.75) both scale up.
TEST(SpriteLandAutoFit, ScaleFollowsTheScreensAspect) {
  EXPECT_FLOAT_EQ(SpriteLandAutoFit::ScaleFor(1080, 1920), 1.0f);
  EXPECT_NEAR(SpriteLandAutoFit::ScaleFor(1080, 2340), 16.75f, 0.01f);
  EXPECT_GT(SpriteLandAutoFit::ScaleFor(1536, 2048), 1.0f);
}

TEST_F(GameTest, TuftChoiceFillsTheLastSlotsWhenTuftsRunOut) {
  engine::Random::InitState(7);
  for (int n : {2, 3, 5, 7}) {
    for (int slots : {2, 3}) {
      // Skips two tufts for three slots; too few tufts is the separate case at the end.
      if (n < slots) continue;
      const std::vector<int> chosen = Game::ChooseTufts(n, slots);
      ASSERT_EQ(static_cast<int>(chosen.size()), slots);
      for (int s = 0; s < slots; ++s) {
        EXPECT_GE(chosen[s], 0) << n << " " << slots;
        if (s > 0) {
          // Strictly rising indexes mean that no tuft is chosen twice.
          EXPECT_GT(chosen[s], chosen[s - 1]);
        }
      }
    }
  }
  // One tuft for two slots: the first slot gets tuft 0 and the slot left over is marked -1.
  EXPECT_EQ(Game::ChooseTufts(1, 2), (std::vector<int>{0, -1}));
}

// The farmer is outfit 1's armature kept alive by ArmatureRandomPlay; the record's clothes level and
// every later ClothesLvUp put that outfit's pictures on the same bones.
TEST_F(GameTest, FarmerWearsTheOutfitOfTheClothesLevel) {
  // Levels count from 0 and the picture names from 1, so level 3 wears "boy4" and level 7 wears
  // "boy8".
  Boot([](DataSave& d) { d.clothesLv = 3; });
  engine::GameObject* skin = game()->trsSkin->GetChild(0)->gameObject();
  auto* arm = skin->GetComponent<engine::Armature>();
  ASSERT_NE(arm, nullptr);
  EXPECT_NE(skin->GetComponent<ArmatureRandomPlay>(), nullptr);
  EXPECT_NE(skin->GetComponent<engine::BoxCollider2D>(), nullptr);  // still opens the estate panel
  // Looks up the attachment on each call, so the check after the level change sees what the slot
  // holds then.
  auto torso = [&] { return arm->GetSlot("torso")->attachment()->sprite; };
  EXPECT_EQ(torso(), "boy4_torso");
  EXPECT_TRUE(arm->animation().isPlaying());
  Data().clothesLv = 7;
  // The event carries no level, so the record has to be changed before it is sent.
  GlobalEvent::Dispatcher(UIEvenets::ClothesLvUp);
  EXPECT_EQ(torso(), "boy8_torso");
  EXPECT_EQ(arm->GetSlot("hat")->attachment()->sprite, "boy8_hat");
}

// Birds fly in with "fly", peck with "idle" once landed and fly off with "fly"; pests fly both ways.
TEST_F(GameTest, FlyersFlapOnTheWayAndBirdsPeckOnTheRice) {
  Boot([](DataSave& d) {
    d.landSeedLv[0] = 0;
    // 600 s outlasts both rounds of about 10 s each, so the crop is still growing when the pests
    // follow the birds.
    d.landSeedTimeRecord[0] = engine::Clock::UtcTicks() + 600LL * App::TIMERECORD_UNIT;
  });
  HoldEvents();
  auto motions = [] {
    std::vector<std::string> names;
    for (const auto& ref : game()->birdList) {
      auto* arm = ref->transform()->GetChild(0)->gameObject()->GetComponent<engine::Armature>();
      // A flyer without a playing armature yields an empty name, which matches neither "fly" nor
      // "idle" and fails the comparison.
      names.push_back(arm && arm->animation().isPlaying() ? arm->animation().lastAnimationName() : "");
    }
    return names;
  };
  using Names = std::vector<std::string>;
  for (bool birds : {true, false}) {
    SCOPED_TRACE(birds ? "birds" : "pests");
    GlobalEvent::Dispatcher(birds ? GameEvents::RandomEvent_DiveBirdEnter : GameEvents::RandomEvent_DeinsectizationEnter);
    const size_t count = birds ? 2 : 3;
    ASSERT_EQ(game()->birdList.size(), count);
    // Copied before the exit event, so the check after it still reaches the same flyers whatever
    // birdList holds by then.
    std::vector<engine::Ref<engine::GameObject>> flyers = game()->birdList;
    world.Frame();
    EXPECT_EQ(motions(), Names(count, "fly"));
    world.Advance(3);  // landed
    EXPECT_EQ(motions(), Names(count, birds ? "idle" : "fly"));
    GlobalEvent::Dispatcher(birds ? GameEvents::RandomEvent_DiveBirdExit : GameEvents::RandomEvent_DeinsectizationExit);
    for (const auto& f : flyers) {
      auto* arm = f->transform()->GetChild(0)->gameObject()->GetComponent<engine::Armature>();
      EXPECT_EQ(arm->animation().lastAnimationName(), "fly");
    }
    world.Advance(5);  // back in their pool
  }
}
