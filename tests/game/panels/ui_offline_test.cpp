// The offline-earnings dialog on the real farm with the virtual clock: the gain rule (periods, cap,
// bonus, no overflow), the sentence, the payment once whatever is tapped, and the last-online time
// held back until the payment so that neither a kill before nor a restart after pays wrongly.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/core/save_manager.h"
#include "game/panels/reward_panel_fixture.h"
#include "game/panels/ui_offline.h"

TEST(OfflineGain, PeriodsTimesBaseCappedThenTheBonusRoundedDown) {
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    const char* label;
    int64_t seconds;
    int32_t interval, base, cap, bonus;
    int32_t gain;
  };
  const Case cases[] = {
      {"3 h 7 min 30 s", 11250, 10, 100, 5000, 20, 2160},
      {"two days: capped", 2 * 86400, 10, 100, 5000, 20, 6000},
      {"one second short of a period", 599, 10, 100, 5000, 20, 0},
      {"exactly one period", 600, 10, 100, 5000, 0, 100},
      {"bonus rounds down", 600, 10, 7, 5000, 15, 8},  // 8.05
      {"nothing away", 0, 10, 100, 5000, 20, 0},
      {"clock put back", -3600, 10, 100, 5000, 20, 0},
      {"no interval in the table", 11250, 0, 100, 5000, 20, 0},
      {"a century away", int64_t{100} * 365 * 86400, 1, 100000, 5000, 20, 6000},
      {"periods times base past 32 bits", int64_t{1} << 40, 1, kMax, kMax, 0, kMax},
      {"cap and bonus past 32 bits", int64_t{1} << 40, 1, kMax, kMax, 100, kMax},
      {"negative bonus past -100", 11250, 10, 100, 5000, -300, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UIOffline::CalcGain(c.seconds, c.interval, c.base, c.cap, c.bonus), c.gain) << c.label;
}

class OfflineTest : public RewardPanelTest {
 protected:
  // The table of the examples: periods of 10 minutes, 100 coins each, at most 5000, and a 20 % bonus.
  static void ExampleTable(DataSave&) {
    auto& c = App::ConfigManager().csvConfig;
    c.offlineInterval = 10;
    c.offlineBase = 100;
    c.OfflineMaxCoin = 5000;
    App::GameCtrl().offlineEarnings = 20;
  }
  // A process started `secondsAway` after the last-online record.
  void StartAway(int64_t secondsAway) {
    Restart("2026-12-22T08:00:00Z", [secondsAway](DataSave& d) {
      ExampleTable(d);
      d.offlineTime = engine::Clock::UtcTicks() - secondsAway * App::TIMERECORD_UNIT;
    });
  }
  static DataSave Stored() {
    DataSave stored;
    SaveManager::Instance().Load("GAME", stored);
    return stored;
  }
  void Tap(UIOffline* d, const char* name) { d->OnBtnClick(Named(d->transform(), name)); }
};

TEST_F(OfflineTest, ThreeHoursSevenMinutesAwayShowTheSentenceAndPay2160Once) {
  for (const char* first : {"btnAd", "btnClose"}) {
    StartAway(11250);
    UIOffline* d = OpenWindow<UIOffline>();
    ASSERT_NE(d, nullptr) << first;
    EXPECT_EQ(d->txtOfflineTip->text(), "您已离线03小时07分钟，这段时间您的财富值增加了!");
    EXPECT_EQ(d->mCoin, 2160);
    EXPECT_EQ(d->txtValue->text(), "+2160");
    EXPECT_EQ(Ctrl().dialogNums, 1);
    const int32_t coins = Data().coin;
    FarmKit::ResetCounters();
    Tap(d, first);
    Tap(d, "btnAd");  // a second tap while it closes
    Tap(d, "btnClose");
    EXPECT_EQ(Data().coin, coins + 2160) << first;
    EXPECT_EQ(FarmKit::counters().coinTags, 12) << first;
    EXPECT_EQ(FarmKit::counters().sounds, std::vector<std::string>{"coinFly"}) << "no button plays a click";
    world.Advance(0.6f);
    EXPECT_EQ(Ctrl().dialogNums, 0);
    EXPECT_EQ(OpenWindow<UIOffline>(), nullptr);
    EXPECT_EQ(Data().coin, coins + 2160) << first;
  }
}

TEST_F(OfflineTest, TwoDaysAwayAreCappedAt6000) {
  StartAway(2 * 86400);
  UIOffline* d = OpenWindow<UIOffline>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mCoin, 6000);
  EXPECT_EQ(d->txtOfflineTip->text(), "您已离线48小时00分钟，这段时间您的财富值增加了!");
}

TEST_F(OfflineTest, ARestartRightAfterPayingFindsTheTimeAndCoinsStoredAndNoDialog) {
  StartAway(11250);
  UIOffline* d = OpenWindow<UIOffline>();
  ASSERT_NE(d, nullptr);
  const int32_t coins = Data().coin;
  Tap(d, "btnAd");
  // What a kill right now leaves: the payment and the new last-online time, stored together.
  const DataSave stored = Stored();
  EXPECT_EQ(stored.coin, coins + 2160);
  EXPECT_EQ(stored.offlineTime, engine::Clock::UtcTicks());
  Restart("2026-12-22T08:00:01Z", ExampleTable);
  EXPECT_EQ(OpenWindow<UIOffline>(), nullptr);
  EXPECT_EQ(Data().coin, coins + 2160);
}

TEST_F(OfflineTest, TheLastOnlineTimeWaitsWhileTheGainIsUnpaidSoAKillKeepsTheGain) {
  StartAway(11250);
  ASSERT_NE(OpenWindow<UIOffline>(), nullptr);
  const int64_t before = Data().offlineTime;
  world.Advance(15);  // past the first record (1 s) and the next one (10 s)
  EXPECT_EQ(Data().offlineTime, before);
  EXPECT_EQ(Stored().offlineTime, before);
  EXPECT_TRUE(hud()->offlineGainUnpaid);
  // Killed with the dialog open: the next start offers the gain again, a little longer away.
  const int32_t coins = Data().coin;
  Restart("2026-12-22T08:00:20Z", ExampleTable);
  UIOffline* d = OpenWindow<UIOffline>();
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(d->mCoin, 2160);
  Tap(d, "btnClose");
  EXPECT_EQ(Data().coin, coins + 2160);
  EXPECT_FALSE(hud()->offlineGainUnpaid);
  // Paid: the record goes on at its interval again.
  const int64_t paidAt = Data().offlineTime;
  world.Advance(11);
  EXPECT_GT(Data().offlineTime, paidAt);
}
