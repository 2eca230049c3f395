// A new player's first sessions played through the built `paddy` binary ($PADDY_BIN), every figure
// worked out from the shipped tables: the first session signs in, plants three plots, speeds them up,
// harvests, buys a seed level and a plot level and finds the house out of reach; two hours later the
// offline gain is offered and paid once and buys the house; a process right after pays nothing more;
// on the next calendar day the gain carries the house's bonus and day two of the sign-in is taken.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "game/config/config_manager.h"
#include "game/config/reward_text.h"
#include "game/core/data_save.h"
#include "support/paddy_run.h"
#include "support/temp_folder.h"
#include "support/time_zone.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;
using engine::Clock;

class WholeGameTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-whole");
    data = top / "data";
    config.Init();
  }
  void TearDown() override { fs::remove_all(top); }

  // One process at `utcTicks` running `script`; gives every dump it printed, in order.
  std::vector<Json> Run(int64_t utcTicks, const std::string& script) {
    const std::string clock = Iso(utcTicks);
    const paddy_test::PaddyRun run = paddy_test::RunScript(top, data, clock, "7", script);
    EXPECT_EQ(run.status, 0) << clock;
    return run.Dumps();
  }

  // Whole seconds only: the driver's instants have no fraction.
  static std::string Iso(int64_t utcTicks) {
    const std::time_t t = static_cast<std::time_t>((utcTicks - Clock::kUnixEpochTicks) / Clock::kTicksPerSecond);
    std::tm tm{};
    gmtime_r(&t, &tm);
    char buf[32];
    std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%SZ", &tm);
    return buf;
  }
  static int64_t Ticks(const char* iso) { return *Clock::ParseIsoUtcTicks(iso); }

  // Coins of sign-in day `day` (from 0): the table's reward must be a coin reward.
  int32_t SignCoins(int day) const {
    const auto* row = config.GetSignInfoByDay(day);
    EXPECT_NE(row, nullptr);
    const auto reward = RewardText::Parse(row ? row->reward : "");
    EXPECT_TRUE(reward && reward->kind == "coin") << (row ? row->reward : "");
    return reward ? reward->amount : 0;
  }
  // One harvest of `seed` at seed level `lv` with the estate's online bonus; halves to even.
  int32_t Yield(int seed, int lv, int onlinePercent) const {
    const double rate = config.GetTargetSeedUpInfoByIdAndLv(seed, lv)->yieldRate;
    const double coins = config.GetSeedBaseById(seed)->yield * (100 + rate) / 100 * (100 + onlinePercent) / 100;
    return static_cast<int32_t>(std::nearbyint(coins));
  }
  // Growth seconds of `seed` on a plot of level `landLv`.
  int32_t GrowthTime(int seed, int landLv) const {
    const double rate = config.GetTargetLandUpInfoByLv(landLv)->growthTimeRate;
    return static_cast<int32_t>(std::nearbyint(config.GetSeedBaseById(seed)->growthTime * (100 + rate) / 100));
  }
  // The offline gain: whole periods at the base, capped, then the estate's offline bonus, rounded down.
  int32_t OfflineGain(int64_t secondsAway, int offlinePercent) const {
    const auto& c = config.csvConfig;
    const int64_t periods = secondsAway / 60 / c.offlineInterval;
    const int64_t base = std::min<int64_t>(periods * c.offlineBase, c.OfflineMaxCoin);
    return static_cast<int32_t>(base * (100 + offlinePercent) / 100);
  }
  int32_t SeedStep(int seed, int toLv) const {
    return config.GetTargetSeedUpInfoByIdAndLv(seed, toLv)->upNeed - config.GetTargetSeedUpInfoByIdAndLv(seed, toLv - 1)->upNeed;
  }
  int32_t LandStep(int toLv) const {
    return config.GetTargetLandUpInfoByLv(toLv)->upNeed - config.GetTargetLandUpInfoByLv(toLv - 1)->upNeed;
  }
  int32_t HouseStep(int toLv) const {
    return config.GetHouseBaseByLv(toLv)->upNeed - config.GetHouseBaseByLv(toLv - 1)->upNeed;
  }
  static std::string HHMM(int64_t seconds) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%02lld小时%02lld分钟", static_cast<long long>(seconds / 3600),
                  static_cast<long long>(seconds % 3600 / 60));
    return buf;
  }

  static int32_t Coins(const Json& dump) { return dump["save"]["coin"].get<int32_t>(); }
  static const Json& Panel(const Json& dump, const char* name) { return dump["derived"]["panels"][name]; }
  static const Json& Land(const Json& dump, int i) { return dump["derived"]["lands"][i]; }

  ScopedTimeZone zone;  // the sign-in day turns over at local midnight in Shanghai
  ConfigManager config;
  std::string paddy;
  fs::path top, data;
};

// Opens the calendar, taps the day `day` and closes it again.
std::string SignIn(int day) {
  return "tap signRoot\nadvance 0.6\ntap UISignItem#" + std::to_string(day) + "\nadvance 1.2\ndump\ntap btnClose\nadvance 0.6\n";
}
// Opens a HUD panel, taps the first shown row button, looks, and closes the panel.
std::string BuyFirstRow(const char* hudButton) {
  return std::string("tap ") + hudButton + "\nadvance 0.7\ntap btnUp#0\nframes 2\ndump\ntap btnClose\nadvance 0.7\n";
}
std::string Plant(int land) {
  return "tap Farm/Lands/land" + std::to_string(land) + "\nadvance 0.6\ntap seedItem#0\nadvance 0.6\n";
}

TEST_F(WholeGameTest, FirstSessionsFollowTheTablesFromTheFirstSeedToTheSecondDay) {
  const DataSave fresh;
  // ---- 16:00 in Shanghai, a new player. Every dialog stops the random-event timer, and the free
  // time between them stays short of the first event.
  const int64_t start = Ticks("2026-12-22T08:00:00Z");
  std::string first = "frames 2\n" + SignIn(0) + Plant(0) + Plant(1) + Plant(2) + "advance 0.4\ndump\n";
  first += "tap btn_adGain\nadvance 2.5\ndump\ntap btnAd\nadvance 1\ndump\n";
  first += "tap Farm/Lands/land0\nadvance 0.6\ntap Farm/Lands/land1\nadvance 0.6\ntap Farm/Lands/land2\nadvance 1\ndump\n";
  first += BuyFirstRow("seedRoot") + BuyFirstRow("landRoot") + BuyFirstRow("houseRoot") + "dump\n";
  auto dumps = Run(start, first);
  ASSERT_EQ(dumps.size(), 9u);

  // Day one of the sign-in pays its coins.
  int32_t coins = fresh.coin + SignCoins(0);
  EXPECT_EQ(Coins(dumps[0]), coins);
  EXPECT_EQ(dumps[0]["save"]["signDayRecord"], 1);
  EXPECT_EQ(Panel(dumps[0], "sign")["days"][0]["state"], "taken");
  EXPECT_EQ(Panel(dumps[0], "sign")["days"][1]["state"], "tomorrow");

  // Three plots of level 0 grow seed 0 for its table time.
  const int32_t growth = GrowthTime(0, 0);
  for (int land = 0; land < 3; ++land) {
    SCOPED_TRACE(land);
    EXPECT_EQ(Land(dumps[1], land)["state"], "Growthing");
    EXPECT_LE(Land(dumps[1], land)["remaining"].get<int>(), growth);
    EXPECT_GE(Land(dumps[1], land)["remaining"].get<int>(), growth - 4);
  }
  // The speed-up quotes the table's boost and ripens every growing plot.
  const int32_t boost = config.csvConfig.adReduceTime;
  ASSERT_GE(boost, growth) << "the tables' boost ripens a fresh seed-0 crop";
  const Json& speedUp = Panel(dumps[2], "speedUp");
  EXPECT_TRUE(speedUp["open"].get<bool>());
  EXPECT_EQ(speedUp["desc"], "种地不要慌，科技来帮忙，强力加速剂可加速植物生长" + std::to_string(boost) + "秒");
  EXPECT_EQ(speedUp["time"], "-" + std::to_string(boost) + "秒");
  for (int land = 0; land < 3; ++land) EXPECT_EQ(Land(dumps[3], land)["state"], "Gain") << land;
  EXPECT_EQ(Land(dumps[3], 3)["state"], "None");

  // Three harvests at seed level 0 with no estate bonus.
  const int32_t yield0 = Yield(0, 0, 0);
  coins += 3 * yield0;
  EXPECT_EQ(Coins(dumps[4]), coins);
  EXPECT_EQ(dumps[4]["save"]["riceGainRecord"][0], 3 * yield0);
  EXPECT_EQ(dumps[4]["save"]["estate"], fresh.estate + SignCoins(0) + 3 * yield0) << "the estate counts every gain";
  EXPECT_EQ(dumps[4]["derived"]["taskGainValue"], 3);
  EXPECT_EQ(dumps[4]["derived"]["coinText"], std::to_string(coins));

  // Seed 0 from level 0 to 1: the step's price is the difference of the cumulative column, and the row
  // then offers the next step.
  coins -= SeedStep(0, 1);
  EXPECT_EQ(Coins(dumps[5]), coins);
  EXPECT_EQ(dumps[5]["save"]["seedUpLv"][0], 1);
  const Json& seedRow = Panel(dumps[5], "seedUp")["rows"][0];
  EXPECT_EQ(seedRow["txtLv"], "等级2 -> 等级3");
  EXPECT_EQ(seedRow["price"], SeedStep(0, 2));
  EXPECT_EQ(seedRow["affordable"], coins >= SeedStep(0, 2));
  // A locked seed previews its first step.
  const Json& lockedSeed = Panel(dumps[5], "seedUp")["rows"][1];
  EXPECT_EQ(lockedSeed["state"], "Locked");
  EXPECT_EQ(lockedSeed["txtCoin"], "X" + std::to_string(SeedStep(1, 1)));

  // Plot one from level 0 to 1; the farm redraws it at once.
  coins -= LandStep(1);
  EXPECT_EQ(Coins(dumps[6]), coins);
  EXPECT_EQ(dumps[6]["save"]["landUpLv"][0], 1);
  EXPECT_EQ(Land(dumps[6], 0)["landLv"], 1);
  EXPECT_EQ(Panel(dumps[6], "landUp")["rows"][0]["price"], LandStep(2));
  EXPECT_EQ(Panel(dumps[6], "landUp")["rows"][1]["price"], LandStep(1));

  // The house is out of reach: the row says so and the tap pays nothing.
  ASSERT_LT(coins, HouseStep(1)) << "the first session's coins do not reach a house";
  const Json& house = Panel(dumps[7], "estate")["rows"][0];
  EXPECT_EQ(house["price"], HouseStep(1));
  EXPECT_EQ(house["affordable"], false);
  EXPECT_EQ(house["txtPrestige"], "称号威望+" + std::to_string(config.GetPrestigeByHouseLvUp(1)));
  EXPECT_EQ(Panel(dumps[7], "estate")["txtPrestige"], dumps[7]["save"]["estate"].dump());
  EXPECT_EQ(Coins(dumps[8]), coins);
  EXPECT_EQ(dumps[8]["save"]["houseLv"], 0);
  EXPECT_EQ(dumps[8]["derived"]["windows"], Json::array());
  EXPECT_EQ(dumps[8]["derived"]["dialogNums"], 0) << "no random event came in between";

  // ---- Two hours after the last online time the first session stored (rounded up to a whole second).
  const int64_t lastOnline = dumps[8]["save"]["offlineTime"].get<int64_t>();
  ASSERT_GT(lastOnline, start);
  const int64_t later = (lastOnline / Clock::kTicksPerSecond + 1) * Clock::kTicksPerSecond + 7200 * Clock::kTicksPerSecond;
  // The farm reckons the time away at its start, a frame after the boot instant.
  const int64_t awayAtBoot = (later - lastOnline) / Clock::kTicksPerSecond;
  dumps = Run(later, "frames 2\nadvance 0.6\ndump\ntap btnAd\ntap btnAd\nadvance 1\ndump\n" + BuyFirstRow("houseRoot") +
                         Plant(0) + Plant(1) + "advance 0.4\ndump\n");
  ASSERT_EQ(dumps.size(), 4u);
  const Json& offered = Panel(dumps[0], "offline");
  const int64_t away = offered["secondsAway"].get<int64_t>();
  EXPECT_TRUE(away == awayAtBoot || away == awayAtBoot + 1) << away;
  const int32_t gain = OfflineGain(away, 0);
  EXPECT_EQ(OfflineGain(7200, 0), gain) << "two hours and a second pay as two hours";
  EXPECT_TRUE(offered["open"].get<bool>());
  EXPECT_EQ(offered["gain"], gain);
  EXPECT_EQ(offered["value"], "+" + std::to_string(gain));
  EXPECT_EQ(offered["sentence"], "您已离线" + HHMM(away) + "，这段时间您的财富值增加了!");
  EXPECT_EQ(Coins(dumps[0]), coins) << "offered, not yet paid";
  coins += gain;
  EXPECT_EQ(Coins(dumps[1]), coins) << "a second tap pays nothing more";
  EXPECT_FALSE(Panel(dumps[1], "offline")["unpaid"].get<bool>());

  // The gain buys the house: its prestige and bonuses come from the house table.
  ASSERT_GE(coins, HouseStep(1));
  coins -= HouseStep(1);
  const auto* house1 = config.GetHouseBaseByLv(1);
  EXPECT_EQ(Coins(dumps[2]), coins);
  EXPECT_EQ(dumps[2]["save"]["houseLv"], 1);
  EXPECT_EQ(dumps[2]["save"]["prestige"], house1->prestige);
  EXPECT_EQ(dumps[2]["derived"]["onlineEarnings"], house1->onlineEarnings);
  EXPECT_EQ(dumps[2]["derived"]["offlineEarnings"], house1->offlineEarnings);
  EXPECT_EQ(Panel(dumps[2], "estate")["rows"][0]["txtlv"], "房子等级: 2");
  EXPECT_EQ(Panel(dumps[2], "estate")["rows"][0]["price"], HouseStep(2));
  // The upgraded plot grows faster than a plot of level 0.
  for (const auto& [land, lv] : {std::pair{0, 1}, std::pair{1, 0}}) {
    SCOPED_TRACE(land);
    EXPECT_EQ(Land(dumps[3], land)["state"], "Growthing");
    EXPECT_LE(Land(dumps[3], land)["remaining"].get<int>(), GrowthTime(0, lv));
    EXPECT_GE(Land(dumps[3], land)["remaining"].get<int>(), GrowthTime(0, lv) - 2);
  }
  EXPECT_LT(GrowthTime(0, 1), GrowthTime(0, 0)) << "the tables make a level-1 plot faster";

  // ---- Ten seconds on: nothing to pay again, and the same day refuses day two.
  dumps = Run(later + 10 * Clock::kTicksPerSecond, "frames 2\nadvance 0.6\ndump\n" + SignIn(1));
  ASSERT_EQ(dumps.size(), 2u);
  EXPECT_FALSE(Panel(dumps[0], "offline")["open"].get<bool>());
  EXPECT_EQ(Coins(dumps[0]), coins);
  EXPECT_EQ(Coins(dumps[1]), coins);
  EXPECT_EQ(dumps[1]["save"]["signDayRecord"], 1);
  EXPECT_EQ(Panel(dumps[1], "sign")["days"][1]["state"], "tomorrow");
  const int64_t lastOnline3 = dumps[1]["save"]["offlineTime"].get<int64_t>();

  // ---- 00:30 the next local day: the offline gain with the house's bonus, then day two.
  const int64_t nextDay = Ticks("2026-12-22T16:30:00Z");
  dumps = Run(nextDay, "frames 2\nadvance 0.6\ndump\ntap btnAd\nadvance 1\n" + SignIn(1) +
                          "tap Farm/Lands/land0\nadvance 0.6\ntap Farm/Lands/land1\nadvance 1\ndump\n");
  ASSERT_EQ(dumps.size(), 3u);
  EXPECT_FALSE(dumps[0]["derived"]["isSigned"].get<bool>());
  const int64_t awayNight = Panel(dumps[0], "offline")["secondsAway"].get<int64_t>();
  EXPECT_LE(awayNight - (nextDay - lastOnline3) / Clock::kTicksPerSecond, 1);
  EXPECT_GE(awayNight - (nextDay - lastOnline3) / Clock::kTicksPerSecond, 0);
  const int32_t nightGain = OfflineGain(awayNight, house1->offlineEarnings);
  EXPECT_EQ(Panel(dumps[0], "offline")["gain"], nightGain);
  EXPECT_GT(nightGain, OfflineGain(awayNight, 0)) << "the house's bonus shows";
  coins += nightGain + SignCoins(1);
  EXPECT_EQ(Coins(dumps[1]), coins);
  EXPECT_EQ(dumps[1]["save"]["signDayRecord"], 2);
  EXPECT_EQ(Panel(dumps[1], "sign")["days"][1]["state"], "taken");
  EXPECT_EQ(Panel(dumps[1], "sign")["days"][2]["state"], "tomorrow");
  EXPECT_EQ(Land(dumps[1], 0)["state"], "Gain") << "the crops ripened while the game was closed";
  EXPECT_EQ(Land(dumps[1], 1)["state"], "Gain");
  // Their harvest pays seed 0 at level 1 with the house's online bonus.
  const int32_t yield1 = Yield(0, 1, house1->onlineEarnings);
  EXPECT_NE(yield1, yield0);
  coins += 2 * yield1;
  EXPECT_EQ(Coins(dumps[2]), coins);
  EXPECT_EQ(dumps[2]["save"]["riceGainRecord"][0], 3 * yield0 + 2 * yield1);
  EXPECT_EQ(dumps[2]["derived"]["taskGainValue"], 5);
  EXPECT_EQ(dumps[2]["derived"]["dialogNums"], 0);
}

}  // namespace
