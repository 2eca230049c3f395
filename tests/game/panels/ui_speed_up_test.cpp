// The speed-up dialog on the real farm: its texts, the close button that shows after 2 s, the boost
// on growing plots only (not empty or ripe ones), and one grant per opening.
#include <gtest/gtest.h>

#include <string>

#include "engine/clock.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "game/farm/sprite_click.h"
#include "game/panels/reward_panel_fixture.h"
#include "game/panels/ui_speed_up.h"

// Opens the dialog by clicking the sprite on the farm and follows the plots' remaining seconds
// through the boost. Planting is done in the save during a restart; where exact times matter, Grow
// then overwrites the live plots. Time moves only through the virtual clock, so the waits for the
// close button, the closing animation and the growth itself are all part of the expected numbers.
class SpeedUpTest : public RewardPanelTest {
 protected:
  // Gives nullptr both when the sprite cannot be found and when the click opened nothing.
  UISpeedUp* OpenFromTheFarm() {
    engine::GameObject* sprite = engine::GameObject::Find("btn_adGain");
    if (!sprite) return nullptr;
    sprite->GetComponent<SpriteClick>()->OnPointerClick({});
    world.Frame();
    return OpenWindow<UISpeedUp>();
  }
  static void Tap(UISpeedUp* d, const char* name) { d->OnBtnClick(Named(d->transform(), name)); }
  // Plot i planted with seed 0 and `left` of `full` seconds to grow (the picture set up).
  static void Grow(int i, float left, float full) {
    UILandItem* p = land(i);
    p->seedTime(left);
    // The entries are the seconds left at which the stages begin. With full = 1000 they are 1000,
    // 500 and 0, so 900 left is Lv0, 400 is Lv1 and 0 is Lv2.
    p->mSeedTimeStateArr = {full, full * 0.5f, 0};
  }
  static void PlantFirstThree(DataSave& d) {
    for (int i = 0; i < 3; ++i) {
      d.landSeedLv[i] = 0;
      // The record is the moment of ripening in UTC ticks, here 1000 units ahead. It is read from
      // the clock while the edit runs, so it follows the restart's time.
      d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 1000LL * App::TIMERECORD_UNIT;
    }
  }
};

TEST_F(SpeedUpTest, TheOfferNamesTheCutAndTheCloseButtonComesAfterTwoSeconds) {
  Restart("2026-12-22T08:00:00Z", PlantFirstThree);
  UISpeedUp* d = OpenFromTheFarm();
  ASSERT_NE(d, nullptr);
  world.Frame();  // its Start
  const std::string seconds = std::to_string(Config().csvConfig.adReduceTime);
  EXPECT_EQ(d->txtDesc->text(), "种地不要慌，科技来帮忙，强力加速剂可加速植物生长" + seconds + "秒");
  EXPECT_EQ(d->txtTime->text(), "-" + seconds + "秒");
  EXPECT_EQ(Ctrl().dialogNums, 1);
  // The two advances bracket the delay: hidden at 1.9 s, shown at 2.1 s. The button then fades in,
  // and 0.6 s later it is opaque.
  world.Advance(1.9f);
  EXPECT_FALSE(d->imgBtnClose->gameObject()->activeInHierarchy());
  world.Advance(0.2f);
  EXPECT_TRUE(d->imgBtnClose->gameObject()->activeInHierarchy());
  world.Advance(0.6f);
  EXPECT_NEAR(d->imgBtnClose->color.a, 1.0f, 1e-4f);
  Tap(d, "btnClose");
  world.Advance(0.6f);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_EQ(OpenWindow<UISpeedUp>(), nullptr);
  EXPECT_EQ(App::adType, E_ADType::None) << "closing grants nothing";
}

TEST_F(SpeedUpTest, TheBoostCutsOnlyGrowingPlots) {
  const float cut = 120;
  struct Plot {
    const char* label;
    bool planted;
    float left, full;  // seconds
    // Only zero or non-zero matters in the final check, which works from the time measured at the
    // tap. The plot with 60 s left must stop at 0, not reach -60.
    float leftAfter;
  };
  const Plot plots[] = {
      {"seedling", true, 900, 1000, 900 - cut},
      {"half grown", true, 400, 1000, 400 - cut},
      {"ripe", true, 0, 1000, 0},
      {"shorter than the cut", true, 60, 1000, 0},
      {"empty", false, 0, 0, 0},
  };
  Restart("2026-12-22T08:00:00Z", [](DataSave& d) {
    // Level 0 unlocks all six plots, so plot 4 is empty ground and not a locked plot.
    d.landUpLv = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
      d.landSeedLv[i] = 0;
      d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 1000LL * App::TIMERECORD_UNIT;
    }
  });
  Config().csvConfig.adReduceTime = static_cast<int32_t>(cut);
  for (int i = 0; i < 5; ++i)
    if (plots[i].planted) Grow(i, plots[i].left, plots[i].full);
  world.Frame();  // stages follow the times
  // The plots must really be in three different stages, or the cases below would not test what
  // their labels say.
  ASSERT_EQ(land(0)->seedGrowthState, E_SeedGrowthState::Lv0);
  ASSERT_EQ(land(1)->seedGrowthState, E_SeedGrowthState::Lv1);
  ASSERT_EQ(land(2)->seedGrowthState, E_SeedGrowthState::Lv2);
  const float frame = 1.0f / 60;

  UISpeedUp* d = OpenFromTheFarm();
  ASSERT_NE(d, nullptr);
  FarmKit::ResetCounters();
  // Opening the dialog took frames in which the plants grew, so the times are measured again right
  // before the tap.
  const float openedAt[5] = {land(0)->seedTime(), land(1)->seedTime(), land(2)->seedTime(), land(3)->seedTime(),
                             land(4)->seedTime()};
  Tap(d, "btnAd");
  EXPECT_EQ(App::adType, E_ADType::RiceTimeReduce);
  EXPECT_EQ(FarmKit::counters().sounds.back(), "upgrade_1");
  Tap(d, "btnAd");  // a second tap while it closes grants nothing more
  const float waited = 0.8f;
  world.Advance(waited);
  for (int i = 0; i < 5; ++i) {
    const Plot& p = plots[i];
    // A plot with about 900 s left should end near 900 - 120 - 0.8 = 779.2. A second grant would
    // leave about 659, far outside the tolerance of four frames, roughly 0.07 s.
    const float expected = p.leftAfter == 0 ? 0 : openedAt[i] - cut - waited;
    EXPECT_NEAR(land(i)->seedTime(), expected, 4 * frame) << p.label;
  }
  EXPECT_EQ(land(4)->mSeedState, E_SeedState::None);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_EQ(OpenWindow<UISpeedUp>(), nullptr);
}

TEST_F(SpeedUpTest, WithNothingGrowingTheButtonStillClosesWithItsSound) {
  Restart("2026-12-22T08:00:00Z", [](DataSave& d) {
    d.landSeedLv[0] = 0;
    // A ripening moment one unit in the past loads as a finished plant.
    d.landSeedTimeRecord[0] = engine::Clock::UtcTicks() - App::TIMERECORD_UNIT;  // ripe
  });
  world.Advance(1);
  ASSERT_EQ(land(0)->mSeedState, E_SeedState::Gain);
  UISpeedUp* d = OpenFromTheFarm();
  ASSERT_NE(d, nullptr);
  // A copy, so that the comparison below is with the state before the tap.
  const DataSave before = Data();
  FarmKit::ResetCounters();
  Tap(d, "btnAd");
  world.Advance(0.8f);
  EXPECT_EQ(FarmKit::counters().sounds.front(), "upgrade_1");
  EXPECT_EQ(Data().landSeedTimeRecord, before.landSeedTimeRecord);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(land(i)->seedTime(), 0) << i;
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_EQ(OpenWindow<UISpeedUp>(), nullptr);
}

TEST_F(SpeedUpTest, TheSpriteIsIgnoredWhileAnotherPanelIsOpen) {
  Restart("2026-12-22T08:00:00Z", PlantFirstThree);
  // The count is what marks a panel as open, so raising it by hand is enough to block the sprite.
  // Back at 0, the same click works.
  Ctrl().dialogNums = 1;
  EXPECT_EQ(OpenFromTheFarm(), nullptr);
  Ctrl().dialogNums = 0;
  EXPECT_NE(OpenFromTheFarm(), nullptr);
}
