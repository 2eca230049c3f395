/*
 * Checks how ConfigManager turns table texts into typed lists, derived honour thresholds and
 * lookups by id or level. Several tests feed it small in-memory tables through a loader, where a
 * CSVRoot text lists the paths of the others; some assign the lists directly, and the last loads
 * the shipped tables. The fixture gives each test its own manager and log capture, but empties the
 * table registry of CsvHelper by hand because that is static. Title getters and prestigeNeed
 * report the latest RefreshHonourTitleByPrestige call, so that call has to come before they are
 * read.
 */
#include "game/config/config_manager.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/log.h"
#include "game/config/csv_helper.h"

using namespace KivUtils::EasyCSV;

namespace {

// Table texts by resource path, as the CSVRoot list and its entries would be read.
ConfigTextLoader MemoryTexts(std::map<std::string, std::string> files) {
  // The lambda owns the map, so the loader stays usable after the argument is gone. An unknown
  // path gives nullopt, which is how a test makes a table missing.
  return [files = std::move(files)](const std::string& path) -> std::optional<std::string> {
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
  };
}

// The titles carry 999 as prestige while the tests expect 0, 17 and 58, so a column value passed
// straight through would be noticed. Clothes have one level more than there are titles.
std::map<std::string, std::string> SmallTables() {
  const std::string estate = "id,offlineEarnings,onlineEarnings,prestige,upNeed,name\nint,int,int,int,int,string\n";
  return {
      {"CSVRoot/CSVRoot", "CSVRoot/CSVHouse\nCSVRoot/CSVCar\nCSVRoot/CSVClothes\nCSVRoot/CSVHonourTitle\n"
                          "CSVRoot/CSVSeedLvUp\n"},
      {"CSVRoot/CSVHouse", estate + "0,0,0,0,0,a\n1,0,0,10,100,b\n2,0,0,30,300,c\n"},
      {"CSVRoot/CSVCar", estate + "0,0,0,0,0,a\n1,0,0,5,100,b\n2,0,0,20,300,c\n"},
      {"CSVRoot/CSVClothes", estate + "0,0,0,0,0,a\n1,0,0,2,100,b\n2,0,0,8,300,c\n3,0,0,15,900,d\n"},
      {"CSVRoot/CSVHonourTitle", "id,name,prestige\nint,string,int\n0,t0,999\n1,t1,999\n2,t2,999\n"},
      {"CSVRoot/CSVSeedLvUp", "seedId,seedLv,yieldRate,upNeed\nint,int,int,int\n"
                              "0,0,0,0\n1,0,0,0\n0,1,5,10\n1,1,5,20\n0,2,9,30\n"},
  };
}

class ConfigManagerTest : public ::testing::Test {
 protected:
  // Registered tables outlive a test unless cleared, and one left behind could stand in for a
  // table the next test leaves out on purpose.
  void SetUp() override { CsvHelper::Clear(); }
  void TearDown() override { CsvHelper::Clear(); }

  void Load(std::map<std::string, std::string> files) { config.Init(MemoryTexts(std::move(files))); }

  // Declared before config, so the capture exists before any loading and is destroyed after the
  // manager.
  engine::LogCapture log;
  ConfigManager config;
};

TEST_F(ConfigManagerTest, HonourThresholdsAreTheEstatePrestigeAtTheTitlesLevel) {
  Load(SmallTables());
  ASSERT_EQ(config.csvHonourTitle.size(), 3u);
  EXPECT_EQ(config.csvHonourTitle[0].prestige, 0);
  EXPECT_EQ(config.csvHonourTitle[1].prestige, 10 + 5 + 2);
  // The three prestige values at level 2 are added, without those of level 1: 30 + 20 + 8 = 58,
  // not 75. Clothes level 3 has no title, so 58 is also the maximum.
  EXPECT_EQ(config.csvHonourTitle[2].prestige, 30 + 20 + 8);
  EXPECT_EQ(config.GetMaxHonourTitlePrestigeNeeded(), 58);
  EXPECT_TRUE(log.Contains("succ----"));
}

TEST_F(ConfigManagerTest, RefreshHonourTitleByPrestige) {
  Load(SmallTables());  // thresholds 0, 17, 58
  struct Case {
    int32_t prestige;
    int32_t held;  // -1: none
    int32_t next;
    // The distance between the two thresholds, not what the player still lacks: at prestige 57 it
    // is 58 - 17 = 41, not 1.
    int32_t need;
  };
  const Case cases[] = {
      {0, 0, 1, 17},     // the first title is held from the start
      {16, 0, 1, 17},
      {17, 1, 2, 41},    // exactly the threshold holds the title
      {57, 1, 2, 41},
      {58, 2, 2, 58},    // the last title: both name it, the need is its threshold
      {5000, 2, 2, 58},
  };
  // All cases run on one manager, so each refresh has to replace the titles and the need left by
  // the one before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prestige);
    config.RefreshHonourTitleByPrestige(c.prestige);
    ASSERT_NE(config.PreHonourTitle(), nullptr);
    EXPECT_EQ(config.PreHonourTitle()->id, c.held);
    ASSERT_NE(config.honourTitle(), nullptr);
    EXPECT_EQ(config.honourTitle()->id, c.next);
    EXPECT_EQ(config.prestigeNeed, c.need);
  }
  EXPECT_TRUE(log.Contains("ConfigManager RefreshHonourTitleByPrestige  prestigeNeed = 58 curHonourTitle = 2"));
  EXPECT_FALSE(config.IsHonourTitleMaxLv(1));
  EXPECT_TRUE(config.IsHonourTitleMaxLv(2));
}

TEST_F(ConfigManagerTest, PrestigeBelowTheFirstThresholdHoldsNoTitle) {
  // Assigned directly because loading SmallTables gives the first title a threshold of 0, which no
  // prestige from 0 up can miss. With 40 as the first threshold, 39 holds nothing and the need is
  // the whole 40.
  config.csvHonourTitle = {{0, "a", 40}, {1, "b", 90}};
  config.RefreshHonourTitleByPrestige(39);
  EXPECT_EQ(config.PreHonourTitle(), nullptr);
  ASSERT_NE(config.honourTitle(), nullptr);
  EXPECT_EQ(config.honourTitle()->id, 0);
  EXPECT_EQ(config.prestigeNeed, 40);

  // Refreshing with no titles must also drop the results of the previous call, here title 0 and a
  // need of 40.
  config.csvHonourTitle.clear();
  config.RefreshHonourTitleByPrestige(10);
  EXPECT_EQ(config.PreHonourTitle(), nullptr);
  EXPECT_EQ(config.honourTitle(), nullptr);
  EXPECT_EQ(config.prestigeNeed, 0);
}

TEST_F(ConfigManagerTest, SeedLevelIndexKeepsEachSeedsRowsInFileOrder) {
  Load(SmallTables());
  ASSERT_EQ(config.csvSeedLvUPDic.size(), 2u);
  ASSERT_EQ(config.GetSeedLvList(0).size(), 3u);
  // The rows of the two seeds are interleaved in the text. Index 2 is the third row of seed 0,
  // level 2, with upNeed 30.
  EXPECT_EQ(config.GetSeedLvList(0)[2].upNeed, 30);
  EXPECT_EQ(config.GetTargetSeedUpInfoByIdAndLv(1, 1)->upNeed, 20);
  // Level 2 exists for seed 0 but not for seed 1, so the lookup has to match both values.
  EXPECT_EQ(config.GetTargetSeedUpInfoByIdAndLv(1, 2), nullptr);
  EXPECT_FALSE(config.IsSeedMaxLv(0, 1));
  EXPECT_TRUE(config.IsSeedMaxLv(0, 2));
  // Levels past the end count as maximum too: seed 1 stops at level 1, and 7 is beyond it.
  EXPECT_TRUE(config.IsSeedMaxLv(1, 7));
  EXPECT_TRUE(config.GetSeedLvList(5).empty());

  // Loading again rebuilds the index rather than listing every level twice.
  config.LoadTables(MemoryTexts(SmallTables()));
  EXPECT_EQ(config.GetSeedLvList(0).size(), 3u);
}

TEST_F(ConfigManagerTest, GetTaskSeedsComparesThePositionInTheUnlockedList) {
  // The third value is the highest list position that a land of that level supports: 1 at level 0
  // and 2 at level 1. One land that supports the position is enough for a seed, and a land at -1
  // supports none.
  config.csvLandLvUp = {{0, 0, 1, 0, "a"}, {1, 0, 2, 10, "b"}};
  // Seed 4 tells position from id: its position 2 fits the limit of 2, while its id would not.
  const std::vector<int32_t> unlocked = {0, 1, 4};
  struct Case {
    std::array<int32_t, 6> lands;
    std::vector<int32_t> expected;
  };
  const Case cases[] = {
      {{0, 0, 1, -1, -1, -1}, {0, 1, 4}},  // position 2 (seed 4) passes on land 2
      {{0, 0, 0, -1, -1, -1}, {0, 1}},
      {{-1, -1, -1, -1, -1, 1}, {0, 1, 4}},
      {{-1, -1, -1, -1, -1, -1}, {}},
      {{7, 0, -1, -1, -1, -1}, {0, 1}},  // a level beyond the table supports nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(config.GetTaskSeeds(unlocked, c.lands), c.expected);
  }
  // Never a seed twice; the position still counts the repeated entry.
  EXPECT_EQ(config.GetTaskSeeds({0, 0, 1}, std::array<int32_t, 6>{1, -1, -1, -1, -1, -1}),
            (std::vector<int32_t>{0, 1}));
  // Seed 1 sits at position 2, above the limit of 1. Dropping the repeated 0 first would move it
  // to position 1 and let it pass.
  EXPECT_EQ(config.GetTaskSeeds({0, 0, 1}, std::array<int32_t, 6>{0, -1, -1, -1, -1, -1}),
            (std::vector<int32_t>{0}));
}

TEST_F(ConfigManagerTest, MissingTablesGiveEmptyListsAndAreLoggedByName) {
  auto files = SmallTables();
  // The path stays in the CSVRoot list, so two messages are due: one for the listed path without a
  // text and one for the missing table. CSVSign is not listed at all and gets just the second
  // kind.
  files.erase("CSVRoot/CSVCar");
  Load(files);
  EXPECT_TRUE(config.csvCar.empty());
  EXPECT_TRUE(config.csvSign.empty());
  EXPECT_EQ(config.GetCarBaseByLv(0), nullptr);
  EXPECT_EQ(config.GetPrestigeByCarLvUp(1), 0);
  EXPECT_TRUE(log.ContainsPart("CSVRoot: CSVRoot/CSVCar is listed but was not found"));
  EXPECT_TRUE(log.ContainsPart("CSVCar: table missing"));
  EXPECT_TRUE(log.ContainsPart("CSVSign: table missing"));
  // Logged even with tables missing, so it marks the end of loading and not a complete set.
  EXPECT_TRUE(log.Contains("succ----"));
}

TEST_F(ConfigManagerTest, BadCellKeepsItsDefaultAndIsLoggedWithTableRowAndColumn) {
  auto files = SmallTables();
  files["CSVRoot/CSVCar"] = "id,offlineEarnings,onlineEarnings,prestige,upNeed,name\nint,int,int,int,int,string\n"
                            "0,0,0,0,0,a\n1,0,0,five,100,b\n";
  Load(files);
  ASSERT_EQ(config.csvCar.size(), 2u);
  EXPECT_EQ(config.csvCar[1].prestige, 0);
  EXPECT_EQ(config.csvCar[1].upNeed, 100);
  // The row number counts lines of the text from 1, both header lines included, so the second data
  // row is row 4.
  EXPECT_TRUE(log.ContainsPart("CSVCar row 4 prestige=\"five\": not a 32-bit whole number"));
}

TEST_F(ConfigManagerTest, ShippedTables) {
  config.Init();
  EXPECT_TRUE(log.Contains("succ----"));
  // Needed beside the line above, because the closing message also appears when tables are
  // missing.
  EXPECT_FALSE(log.ContainsPart("table problem"));

  ASSERT_EQ(config.csvSeedBase.size(), 8u);
  for (int32_t seed = 0; seed < 8; ++seed) {
    SCOPED_TRACE(seed);
    const auto* base = config.GetSeedBaseById(seed);
    ASSERT_NE(base, nullptr);
    EXPECT_EQ(base->id, seed);
    EXPECT_FALSE(base->name.empty());
    // Two rows mean that each seed can be raised at least once from level 0.
    EXPECT_GE(config.GetSeedLvList(seed).size(), 2u);
    EXPECT_NE(config.GetTargetSeedUpInfoByIdAndLv(seed, 0), nullptr);
  }
  EXPECT_EQ(config.GetSeedBaseById(8), nullptr);
  EXPECT_EQ(config.GetSeedBaseById(0)->unLockPrice, 0);
  EXPECT_LT(config.GetSeedBaseById(0)->growthTime, config.GetSeedBaseById(7)->growthTime);

  // Land ids equal their index, so the last level is the size minus one.
  const int32_t lastLand = static_cast<int32_t>(config.csvLandLvUp.size()) - 1;
  EXPECT_EQ(config.GetTargetLandUpInfoByLv(lastLand)->id, lastLand);
  EXPECT_EQ(config.GetTargetLandUpInfoByLv(lastLand + 1), nullptr);
  EXPECT_FALSE(config.IsLandMaxLv(lastLand - 1));
  EXPECT_TRUE(config.IsLandMaxLv(lastLand));
  EXPECT_TRUE(config.IsLandMaxLv(lastLand + 5));
  // A negative limit at level 0 would refuse even position 0 and leave a new player without a task
  // seed.
  EXPECT_GE(config.GetTargetLandUpInfoByLv(0)->seedLimit, 0);

  EXPECT_EQ(config.csvHouses.size(), 6u);
  EXPECT_EQ(config.csvCar.size(), 6u);
  EXPECT_EQ(config.csvClothes.size(), 8u);
  EXPECT_TRUE(config.IsHouseMaxLv(5));
  EXPECT_TRUE(config.IsHouseMaxLv(9));
  EXPECT_FALSE(config.IsHouseMaxLv(4));
  EXPECT_TRUE(config.IsClothesMaxLv(7));
  EXPECT_EQ(config.GetCarBaseByLv(3)->id, 3);
  EXPECT_EQ(config.GetPrestigeByCarLvUp(0), 0);
  // The gain is the difference from the level before. Level 0 has none before it and gives 0.
  EXPECT_EQ(config.GetPrestigeByCarLvUp(3), config.csvCar[3].prestige - config.csvCar[2].prestige);
  EXPECT_GT(config.GetPrestigeByHouseLvUp(1), 0);

  ASSERT_EQ(config.csvSign.size(), 7u);
  // A result of 0 from rfind with start 0 means that the text begins with the prefix.
  EXPECT_EQ(config.GetSignInfoByDay(0)->reward.rfind("coin:", 0), 0u);
  // Days count from 0, so the seventh and last is day 6.
  EXPECT_FALSE(config.IsLastDay(5));
  EXPECT_TRUE(config.IsLastDay(6));
  EXPECT_EQ(config.GetSignInfoByDay(7), nullptr);

  ASSERT_EQ(config.csvEvent.size(), 4u);
  EXPECT_EQ(config.csvEvent[3].cmd, "null");
  EXPECT_FALSE(config.csvTask.empty());

  EXPECT_GT(config.csvConfig.offlineInterval, 0);
  EXPECT_GT(config.csvConfig.offlineBase, 0);
  EXPECT_GT(config.csvConfig.OfflineMaxCoin, 0);
  EXPECT_GT(config.csvConfig.adReduceTime, 0);
  EXPECT_GT(config.csvConfig.landUnlockCoin, 0);

  config.RefreshHonourTitleByPrestige(0);
  ASSERT_NE(config.PreHonourTitle(), nullptr);
  EXPECT_EQ(config.PreHonourTitle()->id, 0);
  config.RefreshHonourTitleByPrestige(config.GetMaxHonourTitlePrestigeNeeded());
  EXPECT_TRUE(config.IsHonourTitleMaxLv(config.PreHonourTitle()->id));

  // A new player (seed 0, lands 0 to 2 at level 0) always has a task seed.
  EXPECT_EQ(config.GetTaskSeeds({0}, std::array<int32_t, 6>{0, 0, 0, -1, -1, -1}), (std::vector<int32_t>{0}));
}

}  // namespace
