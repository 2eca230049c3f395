// The upgrade panels played through the built `paddy` binary ($PADDY_BIN): a session that buys in
// the seed, land and estate panels over and over is killed at random moments; every restart loads a
// complete record in which the coins paid match the levels bought, to the coin.
#include <gtest/gtest.h>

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
#include "game/core/data_save.h"
#include "game/core/save_manager.h"

namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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

  std::string Run(const std::string& script, int& status, int killAfterMs = -1) {
    const fs::path in = top / "stdin", out = top / "stdout", err = top / "stderr";
    std::ofstream(in, std::ios::binary) << script;
    const pid_t child = fork();
    if (child == 0) {
      freopen(in.c_str(), "r", stdin);
      freopen(out.c_str(), "w", stdout);
      freopen(err.c_str(), "w", stderr);
      execl(paddy.c_str(), paddy.c_str(), "--headless", "--data-dir", data.c_str(), "--clock",
            "2026-12-22T08:00:00Z", "--seed", "5", "--script", "-", static_cast<char*>(nullptr));
      _exit(127);
    }
    if (killAfterMs >= 0) {
      std::this_thread::sleep_for(std::chrono::milliseconds(killAfterMs));
      kill(child, SIGKILL);
    }
    int raw = 0;
    waitpid(child, &raw, 0);
    status = WIFEXITED(raw) ? WEXITSTATUS(raw) : 128 + WTERMSIG(raw);
    return ReadFile(out);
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

// What the levels of `save` cost from `start`, by the tables' cumulative columns.
int64_t Spent(const ConfigManager& c, const DataSave& start, const Json& save) {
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

int32_t Prestige(const ConfigManager& c, const Json& save) {
  return c.GetHouseBaseByLv(save.at("houseLv").get<int>())->prestige +
         c.GetCarBaseByLv(save.at("carLv").get<int>())->prestige +
         c.GetClothesBaseByLv(save.at("clothesLv").get<int>())->prestige;
}

}  // namespace

TEST_F(UpgradePlayTest, KilledWhileBuyingInEveryPanelTheStoreAlwaysMatchesCoinsToLevels) {
  {
    engine::ScopedMemoryPrefs prefs;
    engine::TestWorld world;
    App::ConfigManager().Init();
  }
  const ConfigManager& config = App::ConfigManager();

  DataSave start;
  start.coin = 3'000'000;
  start.seedUpLv = {0, 0, 0, 0, 0, 0, 0, 0};
  StoreRecord(start);
  // Rounds of buying: a seed level, a plot level and an estate level; the buttons are the shown ones.
  std::string session = "frames 2\n";
  for (int round = 0; round < 200; ++round) {
    session += "tap seedRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 8) + "\nframes 2\n";
    session += "tap btnUp#0\nframes 2\ntap btnClose\nadvance 0.6\ntap btnPass\nadvance 0.6\n";
    session += "tap landRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 3) + "\nframes 2\n";
    session += "tap btnClose\nadvance 0.6\n";
    session += "tap houseRoot\nadvance 0.6\ntap btnUp#" + std::to_string(round % 3) + "\nframes 2\n";
    session += "tap btnClose\nadvance 0.6\n";
  }
  std::mt19937 rng(20270103);
  std::uniform_int_distribution<int> moment(60, 900);
  int64_t lastSpent = 0;
  for (int kill = 0; kill < 16; ++kill) {
    SCOPED_TRACE("kill " + std::to_string(kill));
    int status = 0;
    Run(session, status, moment(rng));
    const std::string out = Run("frames 2\ndump\n", status);
    ASSERT_EQ(status, 0) << out << ReadFile(top / "stderr");
    std::string line;
    std::istringstream lines(out);
    Json dump;
    while (std::getline(lines, line))
      if (!line.empty() && line[0] == '{') dump = Json::parse(line);
    const Json& save = dump.at("save");
    ASSERT_TRUE(save.is_object()) << out;
    const int64_t spent = Spent(config, start, save);
    EXPECT_EQ(start.coin - save.at("coin").get<int64_t>(), spent) << "coins paid and levels bought part";
    EXPECT_EQ(save.at("prestige").get<int32_t>(), Prestige(config, save));
    EXPECT_GE(spent, lastSpent) << "a restart never loses an earlier purchase";
    lastSpent = spent;
  }
  EXPECT_GT(lastSpent, 0) << "the sessions bought something";
  auto store = engine::SqlitePrefStore::Open(data);
  ASSERT_NE(store, nullptr);
  EXPECT_FALSE(store->HasKey(SaveManager::UnreadableKey(SaveManager::SlotKey<DataSave>("GAME"))));
}
