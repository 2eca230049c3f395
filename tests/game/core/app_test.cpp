/*
 * Runs App's start-up and its task draw on prepared records and tables, then compares the live
 * record from Data() with the one stored under "GAME". Tests that call App::RefresCurTask directly
 * load the tables first, because the draw depends on the seed and land rows. Tests of stored
 * progress save a record before App::Init, so that start-up loads it. A last test follows the
 * scene pools' manager, which comes and goes with its game object.
 */
#include "game/core/app.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "engine/log.h"
#include "engine/random.h"
#include "game/core/save_manager.h"
#include "game/services/easy_pool_mgr.h"
#include "game/ui/amn_common.h"
#include "tests/game/core/game_state_fixture.h"

namespace {

class AppTest : public GameStateTest {
 protected:
  // Loads into a separate object, so comparing it with Data() shows that a change was saved and
  // not only made in memory. The odd coin value makes a load that leaves the object untouched fail
  // the comparison.
  static DataSave Stored() {
    DataSave stored;
    stored.coin = -12345;  // a value no load leaves behind
    SaveManager::Instance().Load("GAME", stored);
    return stored;
  }
};

TEST_F(AppTest, FirstStartDrawsATaskOfSeedZeroAndSavesIt) {
  std::set<int32_t> targets;
  // Many seeds are needed because one start draws only one target, and the check after the loop
  // wants all four.
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE(seed);
    // Services and prefs are cleared first so that Init finds no stored task and has to draw one;
    // the generator is seeded before Init because the draw happens inside it.
    ForgetServices();
    engine::Prefs::DeleteAll();
    engine::Random::InitState(seed);
    engine::LogCapture log;
    App::Init();

    EXPECT_TRUE(App::isInit);
    const DataSave& data = Data();
    EXPECT_EQ(data.taskSeedId, 0) << "only seed 0 is unlocked";
    EXPECT_EQ(data.taskGainValue, 0);
    EXPECT_GE(data.taskTargetValue, 4);
    EXPECT_LE(data.taskTargetValue, 7);
    // A target of 4 gives 4 * 10 / 2 = 20, and a target of 7 gives 35.
    EXPECT_EQ(data.taskRewardValue, data.taskTargetValue * 5) << "seed 0 yields 10, the reward is half";
    targets.insert(data.taskTargetValue);
    EXPECT_TRUE(log.Contains("taskSeedId = 0  taskNum = " + std::to_string(data.taskTargetValue) +
                             "  taskRewardValeu = " + std::to_string(data.taskRewardValue) + "   unlockSeedInfo 1"));

    // Apart from the task, the record is the construction defaults; and it is what the store holds.
    DataSave expected;
    expected.taskSeedId = data.taskSeedId;
    expected.taskTargetValue = data.taskTargetValue;
    expected.taskRewardValue = data.taskRewardValue;
    EXPECT_EQ(data, expected);
    EXPECT_EQ(Stored(), data);
  }
  EXPECT_EQ(targets, (std::set<int32_t>{4, 5, 6, 7}));
}

TEST_F(AppTest, InitWorksOutTitleRiceBuyerBadgesAndBonuses) {
  EXPECT_FALSE(App::RedDotCtrl().IsCanSign()) << "badges wait for Init";
  EXPECT_EQ(App::adType, E_ADType::None);
  App::Init();
  const ::ConfigManager& config = Config();
  ASSERT_NE(config.honourTitle(), nullptr);
  ASSERT_NE(config.PreHonourTitle(), nullptr);
  // PreHonourTitle is the title already reached and honourTitle the next one, so a fresh player
  // stands between rows 0 and 1.
  EXPECT_EQ(config.PreHonourTitle()->id, 0);
  EXPECT_EQ(config.honourTitle()->id, 1);
  EXPECT_EQ(Ctrl().landSeedMaxYield, 30) << "seed 0 (yield 10) on the three starting lands";
  EXPECT_TRUE(App::RedDotCtrl().IsCanSign());
  EXPECT_EQ(Ctrl().onlineEarnings, 0);
  EXPECT_EQ(Ctrl().offlineEarnings, 0);
  EXPECT_EQ(App::adType, E_ADType::None) << "only the speed-up dialog's advert button sets it";
}

TEST_F(AppTest, AStoredTaskIsKeptAndTheStoredLevelsCount) {
  DataSave record;
  record.taskSeedId = 1;
  record.taskTargetValue = 6;
  // A new draw would set this back to 0, so finding 2 after Init shows that the stored task was
  // kept.
  record.taskGainValue = 2;
  record.taskRewardValue = 99;
  record.taskIndex = 3;
  record.seedUpLv[1] = 0;
  record.carLv = 1;
  record.clothesLv = 2;
  record.houseLv = 1;
  SaveManager::Instance().Save("GAME", record);
  // The text is taken before Init, so the later comparison would also notice a save that altered
  // only the way the record is written.
  const std::string storedText = engine::Prefs::GetString("GAMEDataSave");

  App::Init();
  EXPECT_EQ(Data(), record);
  EXPECT_EQ(engine::Prefs::GetString("GAMEDataSave"), storedText) << "nothing to save";
  const ::ConfigManager& config = Config();
  // The stored levels are used directly as row indexes, and the car, clothes and house rows add
  // up.
  EXPECT_EQ(Ctrl().onlineEarnings,
            config.csvCar[1].onlineEarnings + config.csvClothes[2].onlineEarnings + config.csvHouses[1].onlineEarnings);
  EXPECT_EQ(Ctrl().offlineEarnings, config.csvCar[1].offlineEarnings + config.csvClothes[2].offlineEarnings +
                                        config.csvHouses[1].offlineEarnings);
  EXPECT_EQ(Ctrl().landSeedMaxYield, 3 * 33) << "seed 1 fits the seedLimit of level 0";
}

TEST_F(AppTest, TitleComesFromTheStoredPrestige) {
  // The tables are needed before Init here, because the record's prestige is copied from one of
  // their thresholds.
  LoadTables();
  DataSave record;
  record.taskSeedId = 0;
  record.prestige = Config().csvHonourTitle[2].prestige;  // exactly the third threshold
  SaveManager::Instance().Save("GAME", record);
  App::Init();
  // Reaching a threshold exactly counts as having the title, so row 2 is held and row 3 is the
  // next goal.
  EXPECT_EQ(Config().PreHonourTitle()->id, 2);
  EXPECT_EQ(Config().honourTitle()->id, 3);
  EXPECT_EQ(Config().prestigeNeed, Config().csvHonourTitle[3].prestige - Config().csvHonourTitle[2].prestige);
}

TEST_F(AppTest, TaskRewardIsHalfTheTargetsYieldTiesToEven) {
  // (yield, target) -> reward: 7.5 pays 8, 2.5 pays 2, 3.5 pays 4, 10.5 pays 10.
  const std::map<std::pair<int32_t, int32_t>, int32_t> rewards = {
      {{1, 4}, 2}, {{1, 5}, 2}, {{1, 6}, 3}, {{1, 7}, 4},
      {{3, 4}, 6}, {{3, 5}, 8}, {{3, 6}, 9}, {{3, 7}, 10},
  };
  LoadTables();
  for (const int32_t yield : {1, 3}) {
    // Odd yields are what produce halves: yield 3 with target 5 is 7.5. Only seed 0's row is
    // changed, as it is the only seed a fresh record has unlocked.
    Config().csvSeedBase[0].yield = yield;
    std::set<int32_t> seen;
    // Both yields start from the same generator state, so a failure can be repeated.
    engine::Random::InitState(7);
    for (int draw = 0; draw < 64; ++draw) {
      App::RefresCurTask();
      const int32_t target = Data().taskTargetValue;
      seen.insert(target);
      // at() throws for a pair that is not in the map, so a target outside 4 to 7 fails the test
      // too.
      EXPECT_EQ(Data().taskRewardValue, rewards.at({yield, target})) << "yield " << yield << " target " << target;
    }
    EXPECT_EQ(seen.size(), 4u) << "every target was drawn";
  }
}

TEST_F(AppTest, TaskSeedIsDrawnAmongTheCandidatesAndTheOldProgressGoes) {
  LoadTables();
  // Level -1 means locked. Seed 3 is unlocked but lies beyond what the best land supports, so it
  // must not be drawn, which leaves seeds 0, 1 and 2.
  Data().seedUpLv = {0, 0, 0, 0, -1, -1, -1, -1};
  Data().landUpLv = {2, 0, 0, -1, -1, -1};  // level 2 supports seed positions up to 2
  Data().taskGainValue = 3;
  Data().taskIndex = 5;
  std::set<int32_t> seeds;
  for (int draw = 0; draw < 60; ++draw) {
    App::RefresCurTask();
    seeds.insert(Data().taskSeedId);
    EXPECT_EQ(Data().taskGainValue, 0);
  }
  EXPECT_EQ(seeds, (std::set<int32_t>{0, 1, 2}));
  EXPECT_EQ(Data().taskIndex, 5) << "the task index is not the draw's business";
  EXPECT_EQ(Stored(), Data());
}

TEST_F(AppTest, NoCandidateSeedClearsTheTaskInsteadOfKeepingTheFinishedOne) {
  struct Case {
    const char* name;
    std::function<void()> leaveNoCandidate;
  };
  // A candidate needs an open plot, an unlocked seed and rows in both tables; each case takes away
  // just one of these, and that alone must clear the task.
  const Case cases[] = {
      {"every plot locked", [] { Data().landUpLv = {-1, -1, -1, -1, -1, -1}; }},
      {"no seed unlocked", [] { Data().seedUpLv = {-1, -1, -1, -1, -1, -1, -1, -1}; }},
      {"no land level rows", [] { Config().csvLandLvUp.clear(); }},
      {"no seed base rows", [] { Config().csvSeedBase.clear(); }},
  };
  for (const Case& c : cases) {
    // A case may have emptied a table or locked the levels, so the next one starts from new
    // services and reloaded tables.
    ForgetServices();
    LoadTables();
    Data().taskSeedId = 0;
    // The record holds a finished task, 5 of 5, so a field the draw forgot to clear would show its
    // old value.
    Data().taskGainValue = 5;
    Data().taskTargetValue = 5;
    Data().taskRewardValue = 40;
    c.leaveNoCandidate();
    App::RefresCurTask();
    EXPECT_EQ(Data().taskSeedId, -1) << c.name;
    EXPECT_EQ(Data().taskGainValue, 0) << c.name;
    EXPECT_EQ(Data().taskTargetValue, 0) << c.name;
    EXPECT_EQ(Data().taskRewardValue, 0) << c.name;
    EXPECT_EQ(Stored(), Data()) << c.name;
  }
}

TEST_F(AppTest, ScenePoolsAreReachableOnceTheirManagerComesUp) {
  EXPECT_EQ(&App::AmnCommon(), &AmnCommon::Instance());
  // The getter gives null before the manager is up and again after its object is destroyed, so
  // callers have to expect null.
  EXPECT_EQ(App::EasyPoolMgr(), nullptr);
  auto* go = engine::GameObject::Create("EasyPoolMgr", nullptr, false);
  auto* pools = go->AddComponent<EasyPoolMgr>();
  go->SetActive(true);
  EXPECT_EQ(App::EasyPoolMgr(), pools);
  engine::GameObject::Destroy(go);
  EXPECT_EQ(App::EasyPoolMgr(), nullptr);
}

}  // namespace
