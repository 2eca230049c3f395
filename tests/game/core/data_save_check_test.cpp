/*
 * Spoiled members of a save record must fall back to their defaults, values the game can reach
 * must pass unchanged, and stamps too far ahead must be limited. Some tests hand a record straight
 * to DataSaveCheck::Apply; others store one through SaveManager and start the services, so that
 * the load path does the checking. Level bounds come from table sizes and stamps are judged
 * against the current time, so the fixture loads the tables and sets a virtual clock before each
 * test.
 */
#include "game/core/data_save_check.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/core/save_manager.h"
#include "tests/game/core/game_state_fixture.h"

namespace {
using engine::Clock;
constexpr int64_t kSecond = Clock::kTicksPerSecond;
constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();

class DataSaveCheckTest : public GameStateTest {
 protected:
  void SetUp() override {
    LoadTables();
    Clock::UseVirtual(*Clock::ParseIsoUtcTicks("2026-12-22T08:00:00Z"));
  }
  // The clock mode is shared by the whole process, so it goes back to real time for the tests that
  // follow.
  void TearDown() override { Clock::UseReal(); }
  engine::LogCapture log;
};

TEST_F(DataSaveCheckTest, MembersOutsideWhatTheGameProducesTakeTheirDefaults) {
  struct Case {
    const char* name;
    std::function<void(DataSave&)> spoil;
  };
  const Case cases[] = {
      {"negative coins", [](DataSave& r) { r.coin = -5; }},
      {"a seed level beyond its table", [](DataSave& r) { r.seedUpLv[1] = 99; }},
      {"a land level below -1", [](DataSave& r) { r.landUpLv[0] = -2; }},
      {"a land level beyond the table", [](DataSave& r) { r.landUpLv[4] = 1000; }},
      {"a planted seed that is no seed", [](DataSave& r) { r.landSeedLv[2] = 8; }},
      {"a task seed that is no seed", [](DataSave& r) { r.taskSeedId = 12; }},
      {"a ripe moment of INT64_MIN", [](DataSave& r) { r.landSeedTimeRecord[0] = kMin64; }},
      {"a sign-in stamp of INT64_MIN", [](DataSave& r) { r.lastSignTime = kMin64; }},
      {"an offline stamp of -7", [](DataSave& r) { r.offlineTime = -7; }},
      {"an eighth sign-in", [](DataSave& r) { r.signDayRecord = 8; }},
      {"a house beyond its table", [](DataSave& r) { r.houseLv = 99; }},
      {"negative prestige", [](DataSave& r) { r.prestige = -1; }},
      {"a negative harvest total", [](DataSave& r) { r.riceGainRecord[3] = std::numeric_limits<int32_t>::min(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A fresh default record per row means the single finding can only come from the spoiled
    // member. Comparing the whole record afterwards also shows that no other member was touched.
    DataSave record;
    c.spoil(record);
    EXPECT_EQ(DataSaveCheck::Apply(record, Config()).size(), 1u);
    EXPECT_EQ(record, DataSave{}) << "the member is back at its default";
  }
}

TEST_F(DataSaveCheckTest, EverythingTheGameCanReachIsTaken) {
  DataSave top;
  top.seedUpLv = {0, 0, 0, 0, 0, 0, 0, 0};
  // Levels count from 0, so the highest is the table size minus one: a table of 5 rows allows
  // level 4.
  for (int32_t seed = 0; seed < DataSave::kSeedCount; ++seed)
    top.seedUpLv[seed] = static_cast<int32_t>(Config().csvSeedLvUPDic.at(seed).size()) - 1;
  top.landUpLv.fill(static_cast<int32_t>(Config().csvLandLvUp.size()) - 1);
  // Covers both ends of the accepted range, -1 and 7; the test above has 8 reset.
  top.landSeedLv = {0, 7, -1, 3, 4, 5};
  top.coin = std::numeric_limits<int32_t>::max();
  top.estate = -40;  // random events may take the estate below zero
  top.signDayRecord = 7;
  top.houseLv = static_cast<int32_t>(Config().csvHouses.size()) - 1;
  top.lastSignTime = Clock::LocalMidnightTicks(1);
  top.offlineTime = Clock::UtcTicks();
  top.landSeedTimeRecord = {Clock::UtcTicks() - kSecond, 0, -1, Clock::UtcTicks(), 5, 6};
  // Apply mends its argument in place, so it gets a copy and the untouched original serves for
  // comparison.
  DataSave checked = top;
  EXPECT_TRUE(DataSaveCheck::Apply(checked, Config()).empty());
  EXPECT_EQ(checked, top);
}

TEST_F(DataSaveCheckTest, ALoadedRecordOutOfRangeIsKeptAsideAndMended) {
  DataSave stored;
  stored.coin = -5;
  stored.seedUpLv[0] = 40;
  SaveManager::Instance().Save("GAME", stored);
  // Read before App::Init, because loading replaces this entry with the mended record.
  const std::string text = engine::Prefs::GetString("GAMEDataSave");
  App::Init();
  EXPECT_EQ(Data().coin, 500);
  EXPECT_EQ(Data().seedUpLv[0], 0);
  EXPECT_EQ(engine::Prefs::GetString("GAMEDataSave.unreadable"), text);
  EXPECT_TRUE(log.ContainsPart("coin = -5 is outside 0..2147483647, default 500 kept"));
  DataSave again;
  SaveManager::Instance().Load("GAME", again);
  EXPECT_EQ(again.coin, 500) << "the mended record is what the store holds";
}

TEST_F(DataSaveCheckTest, ACropIsNeverFurtherFromRipeThanAFreshPlanting) {
  const int64_t now = Clock::UtcTicks();
  const int32_t growth = DataSaveCheck::GrowthSeconds(Config(), 0, 0);
  ASSERT_GT(growth, 0);
  DataSave stored;
  stored.landSeedLv = {0, 0, -1, -1, -1, -1};
  // Land 0 planted "a day ahead" (the clock went back since); land 1 is 10 s from ripe.
  stored.landSeedTimeRecord = {now + 86'431 * kSecond, now + 10 * kSecond, 0, 0, 0, 0};
  SaveManager::Instance().Save("GAME", stored);
  App::Init();
  // Land 0 is cut to one full growth time from now, however far ahead its stamp was. Land 1 is
  // within that limit and keeps its 10 s.
  EXPECT_EQ(App::DataManager().GetSeedTimeByLandId(0), growth);
  EXPECT_EQ(App::DataManager().GetSeedTimeByLandId(1), 10) << "a crop keeps its progress";
  DataSave again;
  SaveManager::Instance().Load("GAME", again);
  EXPECT_EQ(again.landSeedTimeRecord[0], now + growth * kSecond);
}

TEST_F(DataSaveCheckTest, RemainingTimeOfStampsAtThe64BitLimitsDoesNotOverflow) {
  // Set on the live record, so no load check mends the values first. Subtracting the present time
  // from INT64_MIN would overflow, which is undefined for signed integers.
  Data().landSeedTimeRecord = {kMin64, std::numeric_limits<int64_t>::max(), 0, 0, 0, 0};
  EXPECT_EQ(App::DataManager().GetSeedTimeByLandId(0), 0);
  EXPECT_GT(App::DataManager().GetSeedTimeByLandId(1), 0);
}

TEST_F(DataSaveCheckTest, ASignInStampMoreThanADayAheadDoesNotLockTheSignInOut) {
  struct Case {
    const char* name;
    int64_t ahead;  // of the local wall clock now
    bool isSigned;
  };
  // The limit is inclusive: a stamp exactly one day ahead still counts as signed, one two days
  // ahead does not.
  const Case cases[] = {
      {"tonight's midnight", 16 * 3600 * kSecond, true},
      {"exactly a day ahead", Clock::kTicksPerDay, true},
      {"two days ahead (clock set forward, signed, set back)", 2 * Clock::kTicksPerDay, false},
      {"past", -kSecond, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row needs a new DataManager, or isSigned could carry over from the row before.
    ForgetServices();
    DataSave stored;
    stored.signDayRecord = 2;
    stored.lastSignTime = Clock::LocalTicks() + c.ahead;
    SaveManager::Instance().Save("GAME", stored);
    App::DataManager().Init();
    EXPECT_EQ(App::DataManager().isSigned, c.isSigned);
    // With signDayRecord at 2, day 2 is open exactly when the stamp does not count as signed.
    EXPECT_EQ(App::DataManager().IsCanSign(2), !c.isSigned);
  }
}

}  // namespace
