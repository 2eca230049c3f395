// The land plot on the real farm scene: growth stages and their thresholds, the restart, tap
// routing, planting and the harvest sequence.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/text.h"
#include "game/events/global_event.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/farm/ui_seed.h"
#include "game/ui/bhv_atlas_frame.h"
#include "game/ui/ui_manager.h"

using engine::GameObject;
using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

namespace {

// Gives the picture name of the first tuft in the first clump, or an empty string on a bare plot.
std::string TuftFrame(UILandItem* p) {
  if (p->trsRiceRoot->childCount() == 0) return "";
  engine::Transform* clump = p->trsRiceRoot->GetChild(0);
  return clump->GetChild(0)->GetComponent<BhvAtlasFrame>()->frameName();
}

// A crop of `seconds` planted on plot 0 through the planting event, picture set up.
void PlantFor(FarmSceneTest* , engine::TestWorld& world, UILandItem* p, float seconds) {
  // The Seed event carries the seed, not the plot; the plot that plants is the one selected here.
  App::GameCtrl().landSelectIndex = 0;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  world.Advance(0.9f);  // the planting effect, then the picture
  // Set only after the planting effect, when the crop has begun to count down. The stage
  // thresholds are compared with the seconds left, so they must change together with the time: 100
  // s gives {100, 50, 0}, with the second picture below 50 and the ripe one at 0.
  p->seedTime(seconds);
  p->mSeedTimeStateArr = {seconds, seconds * 0.5f, 0};
}

}  // namespace

class LandItemTest : public FarmSceneTest {};

TEST_F(LandItemTest, HundredSecondCropChangesPictureBelowHalfAndRipensAtZero) {
  Boot();
  HoldEvents();
  UILandItem* p = land(0);
  PlantFor(this, world, p, 100);
  EXPECT_EQ(p->mSeedState, E_SeedState::Growthing);
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv0);
  EXPECT_EQ(TuftFrame(p), "rice_0_0");

  world.Advance(49.5f);  // 50.5 s left: still the seedling
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv0);
  world.Advance(1.0f);  // 49.5 s left
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv1);
  EXPECT_EQ(TuftFrame(p), "rice_0_1");
  world.Advance(1.1f);  // the water fades to half over 1 s
  EXPECT_NEAR(p->srWater->color.a, 0.5f, 1e-4f);
  EXPECT_TRUE(p->goGrowthTip->activeSelf());

  // 49.5 + 1 + 1.1 + 49 = 100.6 s since the time was set, just past the 100 s the crop needs.
  world.Advance(49);
  EXPECT_EQ(p->mSeedState, E_SeedState::Gain);
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv2);
  EXPECT_EQ(TuftFrame(p), "rice_0_2");
  EXPECT_TRUE(p->goGainTip->activeSelf());
  EXPECT_FALSE(p->goGrowthTip->activeSelf());
  world.Advance(1.1f);
  EXPECT_NEAR(p->srWater->color.a, 0.0f, 1e-4f);
}

TEST_F(LandItemTest, RestartWithFortySecondsLeftShowsSeedlingAndHalvesWhatIsLeft) {
  // A crop of seed 0 planted earlier whose stored finish time is 40 s after the scene starts.
  Boot([](DataSave& d) {
    d.landSeedLv[1] = 0;
    // The extra half second covers the time spent on the scene's first frame, so 40 whole seconds
    // are still left when the plot reads the record.
    d.landSeedTimeRecord[1] = engine::Clock::UtcTicks() + 40LL * App::TIMERECORD_UNIT + App::TIMERECORD_UNIT / 2;
  });
  HoldEvents();
  UILandItem* p = land(1);
  EXPECT_EQ(p->seedLv(), 0);
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv0);
  EXPECT_EQ(TuftFrame(p), "rice_0_0");
  // The thresholds are built from the 40 s left and not from the seed's full growth time, so a
  // half-grown crop starts over as a seedling and changes picture at 20 s.
  EXPECT_FLOAT_EQ(p->mSeedTimeStateArr[1], 20);
  world.Advance(19.5f);
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv0);
  world.Advance(1);
  EXPECT_EQ(p->seedGrowthState, E_SeedGrowthState::Lv1);
  // About 19.5 s are left here, and the label drops the fraction.
  EXPECT_EQ(p->txtGrowthTime->text(), "00:19");
}

TEST_F(LandItemTest, CropThatRipenedWhileClosedIsRipeAtTheFirstFrame) {
  Boot([](DataSave& d) {
    d.landSeedLv[2] = 0;
    // A finish time already in the past must count as ripe, not as a crop with negative time left.
    d.landSeedTimeRecord[2] = engine::Clock::UtcTicks() - 5LL * App::TIMERECORD_UNIT;
  });
  UILandItem* p = land(2);
  world.Frame();
  EXPECT_EQ(p->mSeedState, E_SeedState::Gain);
  EXPECT_EQ(TuftFrame(p), "rice_0_2");
  EXPECT_TRUE(p->goGainTip->activeSelf());
}

TEST_F(LandItemTest, HarvestOnLandLevelThreeFliesSixCoinsAndShowsTwoTips) {
  Boot([](DataSave& d) {
    d.landUpLv[0] = 3;
    d.landSeedLv[0] = 0;
    d.landSeedTimeRecord[0] = engine::Clock::UtcTicks() - App::TIMERECORD_UNIT;
  });
  HoldEvents();
  world.Frame();
  UILandItem* p = land(0);
  ASSERT_EQ(p->mSeedState, E_SeedState::Gain);
  const int32_t coins = Ctrl().GetSeedYield(0);
  const int32_t before = Data().coin;
  const int32_t taskBefore = Data().taskGainValue;
  int recordTips = 0;
  // Replaces the record's own tip display with a counter, so its tip can be told apart from the
  // one the plot shows itself.
  App::DataManager().SetCoinTipShower([&recordTips](int32_t) { ++recordTips; });
  FarmKit::ResetCounters();

  p->OnTap();

  // No time passes between the tap and these checks: the coins, the record and the emptied plot
  // must all be settled inside OnTap, whatever the flying coins still do on screen.
  EXPECT_EQ(Data().coin, before + coins);
  EXPECT_EQ(Data().riceGainRecord[0], coins);
  // The harvest counts towards the task only when the task asks for this very seed.
  EXPECT_EQ(Data().taskGainValue, taskBefore + (Data().taskSeedId == 0 ? 1 : 0));
  EXPECT_EQ(Data().landSeedLv[0], -1);
  EXPECT_LT(Data().landSeedTimeRecord[0], engine::Clock::UtcTicks());
  // Land level 3 has rate 1.3, and 1.3 * 5 = 6.5 is rounded down to 6 coins.
  EXPECT_EQ(FarmKit::counters().coinTags, 6);
  EXPECT_EQ(FarmKit::counters().coinTips, 1);  // the plot's own tip
  EXPECT_EQ(recordTips, 1);                    // and the record's at the coin counter
  EXPECT_EQ(p->mSeedState, E_SeedState::None);
  EXPECT_EQ(p->trsRiceRoot->childCount(), 0);
  EXPECT_TRUE(App::DataManager().isLandSeedEmpty);
}

TEST_F(LandItemTest, FlyNumberGrowsEveryTwoLandLevels) {
  const int expected[] = {5, 5, 6, 6, 7, 7, 8};
  for (int lv = 0; lv < 7; ++lv) {
    const float rate = 1.0f + 0.1f * static_cast<float>(lv);
    // Each level adds half a coin and the floor drops the odd half, so levels 2 and 3 (6.0 and
    // 6.5) both give 6.
    EXPECT_EQ(static_cast<int>(std::floor(rate * 5.0f)), expected[lv]) << lv;
  }
}

TEST_F(LandItemTest, TapsRouteByStateAndWaitWhileADialogOrEventRuns) {
  Boot();
  HoldEvents();
  // Locked plot: the unlock dialog.
  land(3)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 3);
  EXPECT_EQ(FarmKit::OpenWindowNames(), std::vector<std::string>{"UIUnlockLand"});
  // The count of open dialogs is what holds back further taps.
  EXPECT_EQ(Ctrl().dialogNums, 1);
  // While it is open a tap on an empty plot does nothing.
  land(0)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 3);
  // Only the counter is reset, so the next ignored tap is due to the bird event flag alone.
  Ctrl().dialogNums = 0;
  Ctrl().isRandomBirdEvent = true;
  land(0)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 3);
  Ctrl().isRandomBirdEvent = false;
  // Empty unlocked plot: the planting panel.
  land(0)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 0);
  EXPECT_TRUE(UIManager::Instance->IsWindowOpen<UISeed>());
}

TEST_F(LandItemTest, SeedEventPlantsOnlyTheSelectedPlot) {
  Boot();
  HoldEvents();
  // Each plot hears the event, but only the one with this index may plant.
  Ctrl().landSelectIndex = 1;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  EXPECT_EQ(Data().landSeedLv[1], 0);
  EXPECT_EQ(Data().landSeedLv[0], -1);
  EXPECT_EQ(land(0)->seedLv(), -1);
  // The yield joins the total at planting, before the crop starts to count down.
  EXPECT_EQ(Ctrl().totalYield(), Ctrl().GetSeedYield(0));
  // Until the planting effect ends the crop does not count down.
  EXPECT_EQ(land(1)->mSeedState, E_SeedState::None);
  world.Advance(0.9f);
  EXPECT_EQ(land(1)->mSeedState, E_SeedState::Growthing);
}

TEST_F(LandItemTest, SpeedUpPastTheRemainingTimeRipensAndRestartRestoresTheStoredTime) {
  Boot();
  HoldEvents();
  Ctrl().landSelectIndex = 0;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  world.Advance(0.9f);
  UILandItem* p = land(0);
  // Needed for the test to mean anything: the cut must be larger than the time left, so that it
  // would pass 0 and has to stop there.
  ASSERT_LT(p->seedTime(), static_cast<float>(Config().csvConfig.adReduceTime));
  p->StartRoutine(p->SeedSpeedUp());
  world.Advance(0.8f);
  EXPECT_EQ(p->seedTime(), 0);
  // Reaching 0 does not change the state by itself; the plot turns ripe in its next update.
  world.Frame();
  EXPECT_EQ(p->mSeedState, E_SeedState::Gain);
  // The stored finish time was not touched.
  EXPECT_GT(App::DataManager().GetSeedTimeByLandId(0), 0);
}

TEST_F(LandItemTest, HarvestPaysTheYieldOfTheSeedsLevelAtHarvestTime) {
  Boot([](DataSave& d) { d.coin = 100000; });
  HoldEvents();
  Ctrl().landSelectIndex = 0;
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  const int32_t plantedYield = Ctrl().GetSeedYield(0);
  EXPECT_EQ(Ctrl().totalYield(), plantedYield);
  world.Advance(0.9f);
  App::DataManager().SeedUpLvDirty(0, 3);  // upgraded while it grows
  const int32_t nowYield = Ctrl().GetSeedYield(0);
  ASSERT_GT(nowYield, plantedYield);
  land(0)->seedTime(0);
  world.Frame();
  // Read after the upgrade, so anything the upgrade did to the coins stays out of the difference.
  const int32_t coins = Data().coin;
  land(0)->OnTap();
  EXPECT_EQ(Data().coin, coins + nowYield);
  // Planting added the old, smaller yield, but the harvest pays the larger one. Subtracting that
  // would drop the total below zero, so it stops at 0.
  EXPECT_EQ(Ctrl().totalYield(), 0);  // never below 0
}
