// The headless boot runs the game's start-up (App::Init): runs the built `paddy` ($PADDY_BIN) on a
// fresh data folder and reads the task, titles and bonuses back from `dump`.
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/config/config_manager.h"
#include "game/core/data_save.h"
#include "game/core/save_manager.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

class AppBootTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-boot");
    data = top / "data";
    config.Init();  // the shipped tables, to work out what the game should have drawn
  }
  void TearDown() override { fs::remove_all(top); }

  // One headless run of "dump" with the given seed; the dump's JSON (discarded when the run failed).
  Json Dump(int seed) {
    const fs::path script = top / "script.txt";
    std::ofstream(script) << "dump\n";
    const std::string command = "'" + paddy + "' --headless --data-dir '" + data.string() +
                                "' --clock 2026-12-22T08:00:00Z --seed " + std::to_string(seed) + " --script '" +
                                script.string() + "' 2>/dev/null";
    FILE* out = popen(command.c_str(), "r");
    if (out == nullptr) return Json::value_t::discarded;
    std::string text;
    char buffer[4096];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, out)) > 0;) text.append(buffer, n);
    const int status = pclose(out);
    EXPECT_EQ(status, 0) << text;
    return Json::parse(text, nullptr, false);
  }

  void StoreRecord(const DataSave& record) {
    auto store = engine::SqlitePrefStore::Open(data);
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(std::move(store));
    SaveManager::Instance().Save("GAME", record);
    engine::Prefs::Install(nullptr);  // closes the file before paddy opens it
  }

  std::string paddy;
  fs::path top, data;
  ConfigManager config;
};

TEST_F(AppBootTest, AFreshStartDrawsATaskAndSavesIt) {
  const Json dump = Dump(1);
  ASSERT_FALSE(dump.is_discarded());
  const Json& derived = dump["derived"];
  const DataSave defaults;
  const std::vector<int32_t> candidates = config.GetTaskSeeds({0}, defaults.landUpLv);

  const int32_t seed = derived["taskSeedId"];
  const int32_t target = derived["taskTargetValue"];
  EXPECT_NE(std::find(candidates.begin(), candidates.end(), seed), candidates.end()) << seed;
  EXPECT_GE(target, 4);
  EXPECT_LE(target, 7);
  EXPECT_EQ(derived["taskGainValue"], 0);
  const float half = static_cast<float>(target * config.GetSeedBaseById(seed)->yield) * 0.5f;
  EXPECT_EQ(derived["taskRewardValue"], static_cast<int32_t>(std::nearbyint(half)));

  // Saved in the store: the stored record holds the same task.
  ASSERT_TRUE(dump["save"].is_object()) << dump.dump();
  for (const char* field : {"taskSeedId", "taskGainValue", "taskTargetValue", "taskRewardValue"})
    EXPECT_EQ(dump["save"][field], derived[field]) << field;

  // The rest of the start-up: first title held, the next one ahead, seed 0 on three lands, no bonus.
  EXPECT_EQ(derived["preHonourTitleId"], 0);
  EXPECT_EQ(derived["honourTitleId"], 1);
  EXPECT_EQ(derived["prestigeNeed"], config.csvHonourTitle[1].prestige - config.csvHonourTitle[0].prestige);
  EXPECT_EQ(derived["landSeedMaxYield"], 3 * config.GetSeedBaseById(0)->yield);
  EXPECT_EQ(derived["onlineEarnings"], 0);
  EXPECT_EQ(derived["offlineEarnings"], 0);

  // The next start keeps that task, whatever the generator says.
  const Json again = Dump(99);
  ASSERT_FALSE(again.is_discarded());
  for (const char* field : {"taskSeedId", "taskGainValue", "taskTargetValue", "taskRewardValue"})
    EXPECT_EQ(again["derived"][field], derived[field]) << field;
  EXPECT_EQ(again["save"], dump["save"]);
}

TEST_F(AppBootTest, StoredLevelsGiveTheTitleAndTheEarningsBonuses) {
  DataSave record;
  record.taskSeedId = 0;
  record.taskTargetValue = 6;
  record.taskGainValue = 6;
  record.taskRewardValue = 30;
  record.carLv = 1;
  record.clothesLv = 2;
  record.houseLv = 1;
  record.prestige = config.csvHonourTitle[1].prestige;
  StoreRecord(record);

  const Json dump = Dump(1);
  ASSERT_FALSE(dump.is_discarded());
  const Json& derived = dump["derived"];
  EXPECT_EQ(derived["taskGainValue"], 6);
  EXPECT_EQ(derived["taskRewardValue"], 30);
  EXPECT_EQ(derived["preHonourTitleId"], 1);
  EXPECT_EQ(derived["honourTitleId"], 2);
  EXPECT_EQ(derived["onlineEarnings"],
            config.csvCar[1].onlineEarnings + config.csvClothes[2].onlineEarnings + config.csvHouses[1].onlineEarnings);
  EXPECT_EQ(derived["offlineEarnings"], config.csvCar[1].offlineEarnings + config.csvClothes[2].offlineEarnings +
                                            config.csvHouses[1].offlineEarnings);
}

}  // namespace
