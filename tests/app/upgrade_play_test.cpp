// The upgrade panels played through the built `paddy` binary ($PADDY_BIN): a session that buys in
// the seed, land and estate panels over and over is killed at random moments; every restart loads a
// complete record in which the coins paid match the levels bought, to the coin.
#include <gtest/gtest.h>

#include "support/paddy_run.h"
#include "support/temp_folder.h"
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <thread>

#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/testing.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/data_save.h"
#include "game/core/game_ctrl.h"
#include "game/core/save_manager.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

// All runs of one test share `data`, so each process carries on from what the one before it left
// in the store, even if that one was killed.
class UpgradePlayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-upgrade");
    data = top / "data";
  }
  void TearDown() override { fs::remove_all(top); }

  // The default of -1 lets the process run to its end; the kill test passes a delay in
  // milliseconds. Every run starts at the same clock instant, so no time away builds up between
  // runs to add an offline gain to the coin sums.
  std::string Run(const std::string& script, int& status, int killAfterMs = -1) {
    const paddy_test::PaddyRun run =
        paddy_test::RunScript(top, data, "2026-12-22T08:00:00Z", "5", script, killAfterMs);
    status = run.status;
    return run.out;
  }
  // Gives the first process a prepared record instead of a new player's. The global slot is
  // emptied at the end, before the binary opens the same file.
  void StoreRecord(const DataSave& record) {
    auto store = engine::SqlitePrefStore::Open(data);
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(std::move(store));
    SaveManager::Instance().Save("GAME", record);
    engine::Prefs::Install(nullptr);
  }

  std::string paddy;
  fs::path top, data;
};

// What the levels of `save` cost from `start`, by the tables' cumulative columns.
int64_t Spent(const ConfigManager& c, const DataSave& start, const Json& save) {
  // `upNeed` is the total paid to reach a level, so the difference of two rows is the price of all
  // steps between them. Seed 0 costs 80 for its first step and 100 for its second, so going from
  // level 0 to 2 adds 180.
  int64_t spent = 0;
  for (int i = 0; i < DataSave::kSeedCount; ++i)
    spent += c.GetTargetSeedUpInfoByIdAndLv(i, save.at("seedUpLv")[i].get<int>())->upNeed -
             c.GetTargetSeedUpInfoByIdAndLv(i, start.seedUpLv[i])->upNeed;
  for (int i = 0; i < DataSave::kLandCount; ++i)
    if (start.landUpLv[i] != -1)  // locked plots are not bought here
      spent += c.GetTargetLandUpInfoByLv(save.at("landUpLv")[i].get<int>())->upNeed -
                 c.GetTargetLandUpInfoByLv(start.landUpLv[i])->upNeed;
  spent += c.GetHouseBaseByLv(save.at("houseLv").get<int>())->upNeed - c.GetHouseBaseByLv(start.houseLv)->upNeed;
  spent += c.GetCarBaseByLv(save.at("carLv").get<int>())->upNeed - c.GetCarBaseByLv(start.carLv)->upNeed;
  spent += c.GetClothesBaseByLv(save.at("clothesLv").get<int>())->upNeed - c.GetClothesBaseByLv(start.clothesLv)->upNeed;
  return spent;
}

// Relies on a dump being one line that begins with '{'; other output is passed over. With no dump
// the result is null, and the callers' at() then throws, which fails the test.
Json LastDump(const std::string& out) {
  Json last;
  std::istringstream lines(out);
  for (std::string l; std::getline(lines, l);)
    if (!l.empty() && l[0] == '{') last = Json::parse(l);
  return last;
}

// The yield of one harvest of seed 0 at that seed level, as the tables and formulas give it.
int32_t SeedZeroYield(int32_t seedLv) {
  // The expected figure comes from the game's own formula, run in this process on a memory store.
  // The level is set directly, without paying, and the estate stays as a fresh game has it, so the
  // seed level is the only thing that varies.
  engine::ScopedMemoryPrefs prefs;
  engine::TestWorld world;
  App::Init();
  App::DataManager().Data().seedUpLv[0] = seedLv;
  return App::GameCtrl().GetSeedYield(0);
}

// Unlike `upNeed`, prestige is not taken as a difference: the rows of the three current levels are
// simply added.
int32_t Prestige(const ConfigManager& c, const Json& save) {
  return c.GetHouseBaseByLv(save.at("houseLv").get<int>())->prestige +
         c.GetCarBaseByLv(save.at("carLv").get<int>())->prestige +
         c.GetClothesBaseByLv(save.at("clothesLv").get<int>())->prestige;
}

}  // namespace

TEST_F(UpgradePlayTest, KilledWhileBuyingInEveryPanelTheStoreAlwaysMatchesCoinsToLevels) {
  {
    // The memory store and the test world are needed only while the tables load; the tables are
    // read after both are gone.
    engine::ScopedMemoryPrefs prefs;
    engine::TestWorld world;
    App::ConfigManager().Init();
  }
  const ConfigManager& config = App::ConfigManager();

  DataSave start;
  start.coin = 3'000'000;
  // Level 0 opens all eight seeds, so no seed row is locked. This record is also the baseline that
  // Spent() measures from.
  start.seedUpLv = {0, 0, 0, 0, 0, 0, 0, 0};
  StoreRecord(start);
  // Rounds of buying: a seed level, a plot level and an estate level; the buttons are the shown ones.
  std::string session = "frames 2\n";
  // The remainders walk through the rows: round 10 taps seed button 2, plot button 1 and estate
  // button 1. 200 rounds give the session far more to do than the kill delay should allow.
  for (int round = 0; round < 200; ++round) {
    session += "tap seedRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 8) + "\nframes 2\n";
    session += "tap btnUp#0\nframes 2\ntap btnClose\nadvance 0.6\ntap btnPass\nadvance 0.6\n";
    session += "tap landRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 3) + "\nframes 2\n";
    session += "tap btnClose\nadvance 0.6\n";
    session += "tap houseRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 3) + "\nframes 2\n";
    session += "tap btnClose\nadvance 0.6\n";
  }
  // A fixed seed repeats the same list of delays. Where in the session each kill lands still
  // depends on the machine's speed.
  std::mt19937 rng(20270103);
  std::uniform_int_distribution<int> moment(60, 900);
  int64_t lastSpent = 0;
  for (int kill = 0; kill < 16; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int status = 0;
    // The status of the killed run is not looked at; the next run overwrites it. That second
    // process only loads and dumps, so what it prints is what the store held at the kill.
    Run(session, status, moment(rng));
    const std::string out = Run("frames 2\ndump\n", status);
    ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
    std::string line;
    std::istringstream lines(out);
    Json dump;
    while (std::getline(lines, line))
      if (!line.empty() && line[0] == '{') dump = Json::parse(line);
    const Json& save = dump.at("save");
    ASSERT_TRUE(save.is_object()) << out;
    const int64_t spent = Spent(config, start, save);
    // Coins and levels must reach the store together. With one step of seed 0 (80) and the first
    // house level (3600) bought, 3680 are spent and exactly 2996320 must remain; a record with
    // only one half of a purchase breaks the equation.
    EXPECT_EQ(start.coin - save.at("coin").get<int64_t>(), spent) << "coins paid and levels bought part";
    EXPECT_EQ(save.at("prestige").get<int32_t>(), Prestige(config, save));
    // Equal is allowed, since a kill after 60 ms may come before the session buys anything.
    EXPECT_GE(spent, lastSpent) << "a restart never loses an earlier purchase";
    lastSpent = spent;
  }
  // Without this, sessions that never bought a thing would pass every check above.
  EXPECT_GT(lastSpent, 0) << "the sessions bought something";
  auto store = engine::SqlitePrefStore::Open(data);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey(SaveManager::UnreadableKey(SaveManager::SlotKey<DataSave>("GAME"))));
}

// Plant seed 0 on land0 and harvest it 31 s later; the diving birds (10 s in) are sent away by the
// advert without a loss.
const char* kHarvestOnce = R"(tap Farm/Lands/land0
advance 0.6
tap seedItem#0
advance 14
tap btnAd
advance 22
tap btnAd
tap Farm/Lands/land0
advance 1
)";

TEST_F(UpgradePlayTest, AHarvestPaysForASeedLevelAndTheNextHarvestYieldsWhatTheTablesSay) {
  int status = 0;
  // One harvest, then the seed panel and the land panel. The seed panel is closed before the land
  // panel opens, while the land panel is left open for the dump.
  std::string script = std::string("frames 2\n") + kHarvestOnce +
                       "tap seedRoot\nadvance 0.7\ntap btnUp#0\nframes 2\ntap btnClose\nadvance 0.7\n"
                       "tap landRoot\nadvance 0.7\ntap btnUp#0\nframes 2\ndump\n";
  std::string out = Run(script, status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  const int32_t first = SeedZeroYield(0), second = SeedZeroYield(1);
  Json dump = LastDump(out);
  Json save = dump.at("save");
  EXPECT_EQ(save.at("seedUpLv")[0], 1);
  EXPECT_EQ(save.at("coin"), 500 + first - 80) << "the first step of seed 0 costs 80";
  const Json& seedRow = dump.at("derived").at("panels").at("seedUp").at("rows")[0];
  // Saved levels count from 0 and shown levels from 1, so a saved 1 reads as 等级2, and the row
  // already offers the step after it.
  EXPECT_EQ(seedRow.at("txtLv"), "等级2 -> 等级3");
  EXPECT_EQ(seedRow.at("price"), 100);
  EXPECT_EQ(dump.at("derived").at("panels").at("seedUp").at("open"), false);
  // 430-odd coins do not buy a plot level of 600: refused, nothing changes.
  const Json& land = dump.at("derived").at("panels").at("landUp");
  EXPECT_EQ(land.at("open"), true);
  EXPECT_EQ(land.at("rows")[0].at("affordable"), false);
  // Together with the coin check above, this shows that the refused tap changed neither side.
  EXPECT_EQ(save.at("landUpLv")[0], 0);
  // (With the shipped tables 10 x 1.05 = 10.5 pays 10: halves go to the even neighbour.)

  // A restart keeps the level; the next harvest of seed 0 pays the higher yield.
  out = Run(std::string("frames 2\n") + kHarvestOnce + "dump\n", status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  save = LastDump(out).at("save");
  // With both harvests paying 10, the first run ends at 500 + 10 - 80 = 430 and this one at 440.
  // The harvest record adds up across processes, to 20.
  EXPECT_EQ(save.at("coin"), 500 + first - 80 + second);
  EXPECT_EQ(save.at("riceGainRecord")[0], first + second);
}

TEST_F(UpgradePlayTest, APlotLevelAndAHouseLevelBoughtThroughTheHudShowOnTheFarmAndSurviveARestart) {
  DataSave start;
  // Enough for both purchases: 600 for the plot and 3600 for the house leave 5800.
  start.coin = 10000;
  StoreRecord(start);
  int status = 0;
  // Here the estate panel is opened through btnTitleRoot, and after the restart through houseRoot;
  // both must show the same house row.
  std::string out = Run(
      "frames 2\ntap landRoot\nadvance 0.7\ntap btnUp#1\nframes 2\ntap btnClose\nadvance 0.7\n"
      "tap btnTitleRoot\nadvance 0.7\ntap btnUp#0\nframes 2\ndump\n",
      status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  Json dump = LastDump(out);
  const Json& save = dump.at("save");
  EXPECT_EQ(save.at("landUpLv")[1], 1);
  EXPECT_EQ(save.at("houseLv"), 1);
  EXPECT_EQ(save.at("prestige"), 10);
  EXPECT_EQ(save.at("coin"), 10000 - 600 - 3600);
  // `derived` describes the running farm, not the stored record, so this checks that the purchase
  // reached the plot on screen as well as the save.
  EXPECT_EQ(dump.at("derived").at("lands")[1].at("landLv"), 1) << "the farm redrew the plot";
  const Json& estate = dump.at("derived").at("panels").at("estate");
  EXPECT_EQ(estate.at("rows")[0].at("txtlv"), "房子等级: 2");
  EXPECT_EQ(estate.at("rows")[0].at("lv"), 1);
  EXPECT_EQ(dump.at("derived").at("onlineEarnings"), 4) << "house level 1 brings +4 % online";
  // A new process has only the store to go by, so the level in the save, the panel text and the
  // plot must all be rebuilt from it.
  out = Run("frames 2\ntap houseRoot\nadvance 0.7\ndump\n", status);
  dump = LastDump(out);
  EXPECT_EQ(dump.at("save").at("houseLv"), 1);
  EXPECT_EQ(dump.at("derived").at("panels").at("estate").at("rows")[0].at("txtlv"), "房子等级: 2");
  EXPECT_EQ(dump.at("derived").at("lands")[1].at("landLv"), 1);
}
