// The farm played through the built `paddy` binary ($PADDY_BIN): a whole first harvest, a crop that
// ripens while the game is closed, and processes killed at random moments of a play session.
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
#include <vector>

#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/testing.h"
#include "game/core/app.h"
#include "game/core/data_save.h"
#include "game/core/game_ctrl.h"
#include "game/core/save_manager.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

class FarmPlayTest : public ::testing::Test {
 protected:
  // A fatal failure here makes gtest skip the test body, but TearDown still runs, with `top`
  // empty.
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-farm");
    data = top / "data";
  }
  void TearDown() override { fs::remove_all(top); }

  // Starts paddy headless on the data folder with `script` on standard input; killAfterMs >= 0
  // sends SIGKILL after that many milliseconds. Returns the output; `status` gets the exit status.
  std::string Run(const std::string& script, const std::string& clock, int& status, int killAfterMs = -1) {
    const paddy_test::PaddyRun run = paddy_test::RunScript(top, data, clock, "3", script, killAfterMs);
    status = run.status;
    return run.out;
  }
  static Json LastDump(const std::string& out) {
    Json last;
    std::istringstream lines(out);
    for (std::string l; std::getline(lines, l);)
      if (!l.empty() && l[0] == '{') last = Json::parse(l);
    return last;
  }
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

// Coins of one harvest of seed 0 on a fresh record, as the tables give it.
int32_t FreshSeedZeroYield() {
  // Both guards must exist before App::Init and are destroyed after the yield has been read.
  engine::ScopedMemoryPrefs prefs;
  engine::TestWorld world;
  App::Init();
  return App::GameCtrl().GetSeedYield(0);
}

// Plant seed 0 on land0; the diving birds come at 10 s (and again 15 s after each resolution):
// the advert sends them away without a loss.
const char* kFirstHarvest = R"(frames 2
tap Farm/Lands/land0
advance 0.6
tap seedItem#0
advance 14
tap btnAd
advance 22
tap btnAd
tap Farm/Lands/land0
advance 1
dump
)";

}  // namespace

TEST_F(FarmPlayTest, FirstHarvestPaysTheSeedsYieldAndCountsTowardTheTask) {
  int status = 0;
  const std::string out = Run(kFirstHarvest, "2026-12-22T08:00:00Z", status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  EXPECT_NE(out.find("hit Canvas/UIManager/UISeed/svRoot/content/seedItem"), std::string::npos) << out;
  const Json save = LastDump(out).at("save");
  const int32_t yield = FreshSeedZeroYield();
  ASSERT_GT(yield, 0);
  EXPECT_EQ(save.at("riceGainRecord")[0], yield);
  EXPECT_EQ(save.at("coin"), 500 + yield);
  EXPECT_EQ(save.at("landSeedLv")[0], -1);
  // The first task is always seed 0 (the only seed owned): the harvest counts once.
  EXPECT_EQ(save.at("taskSeedId"), 0);
  EXPECT_EQ(save.at("taskGainValue"), 1);
  const Json derived = LastDump(out).at("derived");
  EXPECT_EQ(derived.at("lands")[0].at("state"), "None");
  EXPECT_EQ(derived.at("dialogNums"), 0);
}

// The browser tests run this same file through the page's window.paddy.run with the same clock and
// seed, and compare their stored record with the desktop driver's (tests/web/farm.test.mjs).
TEST_F(FarmPlayTest, SharedFirstHarvestScriptOfTheBrowserTestsPaysTheSeedsYield) {
  const std::string script = paddy_test::ReadWholeFile(fs::path(PADDY_SOURCE_DIR) / "tests" / "web" / "scripts" / "first_harvest.txt");
  ASSERT_FALSE(script.empty());
  int status = 0;
  const std::string out = Run(script, "2026-12-22T08:00:00Z", status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  const Json save = LastDump(out).at("save");
  EXPECT_EQ(save.at("coin"), 500 + FreshSeedZeroYield());
  EXPECT_EQ(save.at("landSeedLv")[0], -1);
}

TEST_F(FarmPlayTest, CropPlantedBeforeClosingIsRipeWhenTheGameReturnsLater) {
  int status = 0;
  const std::string first = Run("frames 2\ntap Farm/Lands/land1\nadvance 0.6\ntap seedItem#0\nadvance 2\ndump\n",
                                "2026-12-22T08:00:00Z", status);
  ASSERT_EQ(status, 0) << first;
  const Json before = LastDump(first);
  EXPECT_EQ(before.at("save").at("landSeedLv")[1], 0);
  EXPECT_EQ(before.at("derived").at("lands")[1].at("state"), "Growthing");

  // The new process starts on the same data with its clock an hour later, so growth has to be
  // worked out from the saved record, not from frames played.
  const std::string second = Run("frames 2\ndump\ntext Canvas/HUD/taskRoot/txtTask\n", "2026-12-22T09:00:00Z", status);
  ASSERT_EQ(status, 0) << second;
  const Json after = LastDump(second);
  EXPECT_EQ(after.at("derived").at("lands")[1].at("seed"), 0);
  EXPECT_EQ(after.at("derived").at("lands")[1].at("state"), "Gain");
  // Long after ripening the remaining time stays at zero instead of going negative.
  EXPECT_EQ(after.at("derived").at("lands")[1].at("remaining"), 0);
}

TEST_F(FarmPlayTest, KilledAtRandomMomentsTheNextProcessLoadsACompleteRecordAndPlaysOn) {
  DataSave rich;
  rich.coin = 5'000'000;
  StoreRecord(rich);
  // Planting, harvesting and buying seeds and plots, over and over.
  std::string session = "frames 2\n";
  for (int round = 0; round < 400; ++round) {
    const int plot = round % 3;
    session += "tap Farm/Lands/land" + std::to_string(plot) + "\nadvance 0.6\n";
    session += "tap seedItem#" + std::to_string(round % 8) + "\nadvance 0.7\ntap seedItem#0\nadvance 1\n";
    session += "tap btnAd\ntap btnClose\nadvance 0.6\n";
    session += "tap Farm/Lands/land" + std::to_string(3 + round % 3) + "\nadvance 0.4\ntap btnMoney\nadvance 0.8\n";
    session += "advance 31\ntap btnAd\ntap Farm/Lands/land" + std::to_string(plot) + "\nadvance 0.5\n";
  }
  std::mt19937 rng(20261222);
  std::uniform_int_distribution<int> moment(150, 1500);
  const std::vector<std::string> fields = {"riceGainRecord", "landSeedTimeRecord", "landSeedLv", "seedUpLv",
                                           "landUpLv",       "coin",               "estate",     "taskSeedId",
                                           "offlineTime"};
  int64_t lastCoin = -1;
  for (int kill = 0; kill < 20; ++kill) {
    int status = 0;
    Run(session, "2026-12-22T08:00:00Z", status, moment(rng));
    const std::string out = Run("frames 2\ndump\ntap Farm/Lands/land0\nadvance 1\ndump\n", "2026-12-22T08:30:00Z", status);
    ASSERT_EQ(status, 0) << "after kill " << kill << ": " << out << paddy_test::ReadWholeFile(top / "stderr");
    const Json dump = LastDump(out);
    const Json& save = dump.at("save");
    ASSERT_TRUE(save.is_object()) << "after kill " << kill << ": " << out;
    for (const std::string& f : fields) EXPECT_TRUE(save.contains(f)) << f << " after kill " << kill;
    EXPECT_EQ(save.at("landUpLv").size(), 6u);
    EXPECT_EQ(dump.at("derived").at("lands").size(), 6u);
    lastCoin = save.at("coin").get<int64_t>();
    EXPECT_GE(lastCoin, 0);
  }
  // Nothing was kept aside as unreadable.
  auto store = engine::SqlitePrefStore::Open(data);
  ASSERT_NE(store, nullptr);
  engine::Prefs::Install(std::move(store));
  EXPECT_FALSE(engine::Prefs::HasKey(SaveManager::UnreadableKey(SaveManager::SlotKey<DataSave>("GAME"))));
  engine::Prefs::Install(nullptr);
}

TEST_F(FarmPlayTest, DriverFindsTargetsByPathNameAndIndex) {
  int status = 0;
  const std::string out = Run(
      "frames 2\nactive btnInitData\nactive Farm/Lands/land3\ntext Farm/Lands[0]/land0/canvas/growthTip/txtGrowthTime\n"
      "tap nothingHere\ntap Farm/Lands/land0\nadvance 0.7\ntap seedItem#1\nlist seedItem\ntap Farm/Lands/land1\n",
      "2026-12-22T08:00:00Z", status);
  ASSERT_EQ(status, 0) << out << paddy_test::ReadWholeFile(top / "stderr");
  std::vector<std::string> lines;
  std::istringstream in(out);
  for (std::string l; std::getline(in, l);) lines.push_back(l);
  ASSERT_GE(lines.size(), 7u) << out;
  EXPECT_EQ(lines[0], "false");  // the wipe button only comes with --debug
  EXPECT_EQ(lines[1], "true");
  EXPECT_EQ(lines[2], "00:00");
  EXPECT_EQ(lines[3], "not found");
  EXPECT_EQ(lines[4], "hit Farm/Lands/land0");
  EXPECT_EQ(lines[5], "hit Canvas/UIManager/UISeed/svRoot/content/seedItem");
  int items = 0;
  for (const auto& l : lines)
    if (l.rfind("Canvas/UIManager/UISeed/svRoot/content/seedItem ", 0) == 0) ++items;
  EXPECT_EQ(items, 8);
  // The planting panel is open: what lies over the plot behind it takes the tap, not the plot.
  ASSERT_GE(lines.size(), 15u) << out;
  EXPECT_EQ(lines[14].rfind("hit Canvas/UIManager/UISeed/", 0), 0u) << out;
}
