// Random events on the real farm: the trigger, the rice buyer on empty fields, diving birds with
// their loss and the advert, the amount rule, and the event that finds nothing to land on.
#include <gtest/gtest.h>

#include "engine/clock.h"
#include "engine/ui/text.h"
#include "game/events/global_event.h"
#include "game/farm/farm_scene_fixture.h"
#include "game/panels/ui_random_event.h"
#include "game/ui/ui_manager.h"

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

class RandomEventTest : public FarmSceneTest {
 protected:
  // Returns null while the dialog isn't open, or when there is no manager, so a test can also
  // check that no dialog has come.
  static UIRandomEvent* Dialog() {
    UIManager* m = UIManager::Instance.get();
    return m && m->IsWindowOpen<UIRandomEvent>() ? m->GetWindow<UIRandomEvent>(true) : nullptr;
  }
  static engine::Transform* Named(UIRandomEvent* d, const char* name) {
    // Depth first, starting with the dialog itself; the first match wins and null means no such
    // name. It is a std::function because the lambda has to call itself.
    std::function<engine::Transform*(engine::Transform*)> find = [&](engine::Transform* t) -> engine::Transform* {
      if (t->name() == name) return t;
      for (engine::Transform* c : t->children())
        if (engine::Transform* f = find(c)) return f;
      return nullptr;
    };
    return find(d->transform());
  }
  // Every unlocked plot planted with seed 0, ripening in 600 s, picture already up.
  static void PlantAll(DataSave& d) {
    // Level 0 on all six plots: unlocked, at the lowest level.
    d.landUpLv = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 6; ++i) {
      d.landSeedLv[i] = 0;
      // The record holds the moment of ripening, not a duration. 600 s is far beyond the length of
      // these tests, so the crop stays unripe throughout.
      d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 600LL * App::TIMERECORD_UNIT;
    }
  }
};

TEST(RandomEventAmount, YieldRateItemsAndTheRiceBuyer) {
  using T = E_RandomEventType;
  EXPECT_EQ(UIRandomEvent::CalcAmount("x_yieldRate_-_30", T::DiveBird, 1000, 0), -300);
  // 7 * -30 / 100 is -2.1 and gives -2: the fraction is dropped towards zero, so a loss is never
  // rounded up.
  EXPECT_EQ(UIRandomEvent::CalcAmount("x_yieldRate_-_30", T::DiveBird, 7, 0), -2);
  EXPECT_EQ(UIRandomEvent::CalcAmount("x_yieldRate_+_30", T::Fertilization, 1000, 0), 300);
  // Items are split at the commas. The first has no yieldRate and is skipped; of the other two the
  // later replaces the earlier, giving -50 and not the sum of -40.
  EXPECT_EQ(UIRandomEvent::CalcAmount("a_b_c_d,x_yieldRate_+_10,y_yieldRate_-_50", T::DiveBird, 100, 0), -50);
  EXPECT_EQ(UIRandomEvent::CalcAmount("coin_other_+_30", T::DiveBird, 1000, 0), 0);
  // The last argument is the rice buyer's amount. It counts for SellRice alone: the same call for
  // DiveBird gives 0.
  EXPECT_EQ(UIRandomEvent::CalcAmount("null", T::SellRice, 1000, 77), 77);
  EXPECT_EQ(UIRandomEvent::CalcAmount("null", T::DiveBird, 1000, 77), 0);
}

TEST_F(RandomEventTest, EmptyFieldsBringTheRiceBuyerAndTheAdvertPaysWithTwelveCoins) {
  Boot();
  // Just past the first countdown, which starts below ten seconds.
  world.Advance(10.1f);
  UIRandomEvent* d = Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mEventType, E_RandomEventType::SellRice);
  EXPECT_EQ(d->mCoinShow, Ctrl().landSeedMaxYield);
  EXPECT_EQ(d->txtCoin->text(), std::to_string(Ctrl().landSeedMaxYield));
  EXPECT_EQ(Ctrl().dialogNums, 1);
  const int32_t coins = Data().coin;
  FarmKit::ResetCounters();
  d->OnBtnClick(Named(d, "btnAd"));
  EXPECT_EQ(Data().coin, coins + Ctrl().landSeedMaxYield);
  EXPECT_EQ(FarmKit::counters().coinTags, 12);
  // Checked without moving time: unlike the planting panel, this dialog is gone as soon as its
  // button is handled.
  EXPECT_EQ(Ctrl().dialogNums, 0);
  EXPECT_FALSE(d->gameObject()->activeSelf());
  EXPECT_GT(Ctrl().timeRandomEventCur, 14.0f);
}

TEST_F(RandomEventTest, PassingTheRiceBuyerPaysNothing) {
  Boot();
  world.Advance(10.1f);
  UIRandomEvent* d = Dialog();
  ASSERT_NE(d, nullptr);
  const int32_t coins = Data().coin;
  d->OnBtnClick(Named(d, "btnPass"));
  EXPECT_EQ(Data().coin, coins);
  EXPECT_EQ(Ctrl().dialogNums, 0);
}

TEST_F(RandomEventTest, TwelveBirdsFlyInAndTheSecondBirdOfPlotZeroOpensTheDialog) {
  Boot(PlantAll);
  ASSERT_EQ(land(0)->trsRiceRoot->GetChild(0)->childCount(), 5);
  world.Advance(10.1f);
  EXPECT_TRUE(Ctrl().isRandomBirdEvent);
  // Two birds for each of the six planted plots.
  EXPECT_EQ(game()->birdList.size(), 12u);
  EXPECT_EQ(Dialog(), nullptr);
  // Plot taps wait while the birds are out.
  Ctrl().landSelectIndex = 4;
  // Index 4 was set beforehand as a marker: a tap that got through would have changed it to 0.
  land(0)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 4);
  world.Advance(3);
  UIRandomEvent* d = Dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mEventType, E_RandomEventType::DiveBird);
  EXPECT_EQ(Ctrl().dialogNums, 1);
}

TEST_F(RandomEventTest, PassingTheBirdsLosesThirtyPercentOfTheStandingYieldInCoinsAndEstate) {
  Boot(PlantAll);
  // Covers the countdown and the birds' flight, so the dialog is already open.
  world.Advance(13.5f);
  UIRandomEvent* d = Dialog();
  ASSERT_NE(d, nullptr);
  const int32_t standing = Ctrl().totalYield();
  // Multiplied before dividing, in whole numbers, to match the rounding of the amount rule: a
  // standing yield of 7 gives -210 / 100 = -2.
  EXPECT_EQ(d->mCoinShow, 30 * (-standing) / 100);
  const int32_t coins = Data().coin;
  const int32_t estate = Data().estate;
  d->OnBtnClick(Named(d, "btnPass"));
  // mCoinShow is negative here, so the loss is added, to the coins and to the estate alike.
  EXPECT_EQ(Data().coin, coins + d->mCoinShow);
  EXPECT_EQ(Data().estate, estate + d->mCoinShow);
  EXPECT_FALSE(Ctrl().isRandomBirdEvent);
  EXPECT_TRUE(game()->birdList.empty());
  world.Advance(5);  // the birds fly off and go back to their pool
  EXPECT_EQ(engine::GameObject::Find("EffectRoot")->transform()->childCount(), 0);
}

TEST_F(RandomEventTest, TheAdvertDrivesTheBirdsAwayWithoutALoss) {
  Boot(PlantAll);
  world.Advance(13.5f);
  UIRandomEvent* d = Dialog();
  ASSERT_NE(d, nullptr);
  const int32_t coins = Data().coin;
  d->OnBtnClick(Named(d, "btnAd"));
  EXPECT_EQ(Data().coin, coins);
  EXPECT_EQ(Ctrl().dialogNums, 0);
  // The next event comes 15 s after this one was resolved.
  EXPECT_NEAR(Ctrl().timeRandomEventCur, 15.0f, 0.1f);
}

TEST_F(RandomEventTest, BirdsWithNothingToLandOnEndTheEventSoTapsAreNotBlocked) {
  Boot();
  // Planted, but the crop is still within its planting effect when the event comes: no clump.
  world.Advance(9.5f);
  Ctrl().landSelectIndex = 0;
  // Plants seed 0 on the selected plot without opening the panel. An open panel would hold the
  // countdown, and the event would not fall within the planting effect.
  GlobalEvent::Dispatcher(UIEvenets::Seed, 0);
  // 9.5 + 0.6 = 10.1 s, just past the countdown, while the plot has no clump yet.
  world.Advance(0.6f);
  ASSERT_EQ(land(0)->trsRiceRoot->childCount(), 0);
  // The flag has to be down again although no bird landed; left up, it would keep blocking plot
  // taps. The countdown has also started afresh.
  EXPECT_FALSE(Ctrl().isRandomBirdEvent);
  EXPECT_EQ(Dialog(), nullptr);
  EXPECT_GT(Ctrl().timeRandomEventCur, 10.0f);
  world.Advance(1);
  land(1)->OnTap();
  EXPECT_EQ(Ctrl().landSelectIndex, 1);
}
