/*
 * Checks that records survive the trip through the preference store as JSON, and that text which
 * cannot be fully read is set aside before a later save can replace it. Save turns a record into
 * text through its SerializeFields and stores it in a slot named by the caller's key followed by
 * the record's type name, and Load reads that slot back. SaveAsJson and LoadFromJson do the same
 * conversion without touching the store. The tests share one SaveManager instance, so their
 * isolation comes from the fixture, which brings its own in-memory store and log capture.
 */
#include "game/core/save_manager.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

#include "engine/clock.h"
#include "engine/pref_store.h"
#include "game/core/data_save.h"

using engine::Prefs;

namespace {
// The adjacent literals join into one text without whitespace, so member order, defaults and array
// lengths are all part of the comparison. It also serves as the base text for the bad-member
// cases, which search it for exact fragments.
const char* const kFirstSave =
    R"({"riceGainRecord":[0,0,0,0,0,0,0,0],"landSeedTimeRecord":[0,0,0,0,0,0],"landSeedLv":[-1,-1,-1,-1,-1,-1],)"
    R"("seedUpLv":[0,-1,-1,-1,-1,-1,-1,-1],"landUpLv":[0,0,0,-1,-1,-1],"prestige":0,"coin":500,"estate":500,)"
    R"("taskIndex":0,"taskSeedId":-1,"taskGainValue":0,"taskTargetValue":0,"taskRewardValue":0,"clothesLv":0,)"
    R"("carLv":0,"houseLv":0,"catState":0,"signDayRecord":0,"lastSignTime":-1,"isSigned":false,"offlineTime":-1})";

struct PetSave {
  static constexpr const char* kFullTypeName = "Farm.PetSave";
  // Differs from the 2 stored later, so a load that took nothing would show up as 7.
  int32_t coin = 7;
  static constexpr auto SerializeFields() { return std::tuple{MakeField("coin", &PetSave::coin)}; }
};

struct NoteSave {
  static constexpr const char* kFullTypeName = "Farm.NoteSave";
  std::string text;
  double ratio = 0;
  float share = 0;
  std::vector<int64_t> stamps;
  // Compares ratio and share exactly, so the round trip has to bring back the same bits and not
  // just a close number.
  bool operator==(const NoteSave&) const = default;
  static constexpr auto SerializeFields() {
    return std::tuple{MakeField("text", &NoteSave::text), MakeField("ratio", &NoteSave::ratio),
                      MakeField("share", &NoteSave::share), MakeField("stamps", &NoteSave::stamps)};
  }
};

class SaveManagerTest : public ::testing::Test {
 protected:
  ScopedTimeZone zone;  // the stamp is local wall-clock time
  engine::ScopedMemoryPrefs prefs;
  engine::LogCapture log;
  SaveManager& saves = SaveManager::Instance();
};
}  // namespace

TEST_F(SaveManagerTest, FirstSaveIsTheExactStoredForm) {
  DataSave fresh;
  saves.Save("GAME", fresh);
  EXPECT_EQ(Prefs::GetString("GAMEDataSave"), kFirstSave);
  EXPECT_EQ(saves.SaveAsJson(fresh), kFirstSave);
}

TEST_F(SaveManagerTest, FirstLoadFindsNothingAndKeepsDefaults) {
  DataSave data;
  data.coin = 42;  // whatever the caller holds stays
  EXPECT_FALSE(saves.HasSave<DataSave>("GAME"));
  saves.Load("GAME", data);
  EXPECT_EQ(data.coin, 42);
  EXPECT_TRUE(log.Contains("LOAD JSON:GAMEDataSave:"));
  EXPECT_FALSE(Prefs::HasKey("GAMEDataSave.unreadable"));
}

TEST_F(SaveManagerTest, RoundTripKeepsStampsBeyond32Bits) {
  DataSave data;
  // The entries probe the 64-bit range: 4294967296 is 2^32, and 9223372036854775807 is the largest
  // int64_t. That maximum, like the offlineTime below, has no exact double, so a parser going
  // through floating point would change it.
  data.landSeedTimeRecord = {639'000'000'000'000'000, -1, 0, 4'294'967'296, 9'223'372'036'854'775'807, 2};
  data.lastSignTime = 639'021'024'000'000'000;
  data.offlineTime = 639'020'999'123'456'789;
  data.coin = -1;
  data.isSigned = true;
  data.riceGainRecord[7] = 2'147'483'647;
  data.seedUpLv[3] = 4;
  saves.Save("GAME", data);
  const std::string text = Prefs::GetString("GAMEDataSave");
  EXPECT_NE(text.find(R"("landSeedTimeRecord":[639000000000000000,-1,0,4294967296,9223372036854775807,2])"),
            std::string::npos);
  // The closing brace in the pattern also pins offlineTime as the last member written.
  EXPECT_NE(text.find(R"("offlineTime":639020999123456789})"), std::string::npos);
  DataSave back;
  ASSERT_TRUE(saves.HasSave<DataSave>("GAME"));
  saves.Load("GAME", back);
  EXPECT_EQ(back, data);
  EXPECT_TRUE(log.Contains("LOAD JSON:GAMEDataSave:" + text));
}

TEST_F(SaveManagerTest, MissingMembersKeepTheirDefaults) {
  // Only two members are present, so estate must end at the record's default of 500. This differs
  // from an absent slot, where the caller's record is left untouched.
  Prefs::SetString("GAMEDataSave", R"({"coin":77,"landUpLv":[0,1,2,0,-1,-1]})");
  DataSave data;
  data.estate = 1;  // not in the text: the record's default comes back, not the caller's value
  saves.Load("GAME", data);
  DataSave expected;
  expected.coin = 77;
  expected.landUpLv = {0, 1, 2, 0, -1, -1};
  EXPECT_EQ(data, expected);
  EXPECT_FALSE(Prefs::HasKey("GAMEDataSave.unreadable"));  // nothing was lost
}

TEST_F(SaveManagerTest, UnreadableTextIsKeptAsideBeforeItCanBeOverwritten) {
  const std::string broken = R"({"coin":900,"estate":)";
  Prefs::SetString("GAMEDataSave", broken);
  DataSave data;
  saves.Load("GAME", data);
  // The coin of 900 stands before the break and is still not taken: text that does not parse
  // yields no members.
  EXPECT_EQ(data, DataSave{});
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable"), broken);
  EXPECT_TRUE(log.ContainsPart("GAMEDataSave unreadable"));

  saves.Save("GAME", data);  // the game goes on and saves over the slot
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable"), broken);

  // A second, different bad text does not replace the first one kept aside; the same text is
  // not kept twice.
  for (const char* text : {"[1,2]", "[1,2]", "\"just text\""}) {
    // Both texts are valid JSON but not objects. With the broken text already in ".unreadable",
    // "[1,2]" goes to ".2", its repeat matches that copy and adds nothing, and the string goes to
    // ".3".
    Prefs::SetString("GAMEDataSave", text);
    saves.Load("GAME", data);
  }
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable"), broken);
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable.2"), "[1,2]");
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable.3"), "\"just text\"");
  EXPECT_FALSE(Prefs::HasKey("GAMEDataSave.unreadable.4"));
}

TEST_F(SaveManagerTest, MembersThatCannotBeTakenKeepDefaultsAndTheTextIsKept) {
  struct Case {
    const char* member;  // replaces "coin":500 or the landSeedLv array
    bool isArray;
  };
  const Case cases[] = {
      {R"("coin":"900")", false},           // a text where a number belongs
      {R"("coin":12.5)", false},            // a fraction
      {R"("coin":3000000000)", false},      // beyond 32 bits
      {R"("coin":null)", false},
      {R"("landSeedLv":[1,2,3,4,5])", true},        // one entry short
      {R"("landSeedLv":[1,2,3,4,5,6,7])", true},    // one too many
      {R"("landSeedLv":[1,2,3,4,5,"6"])", true},    // one bad entry spoils the array
      {R"("landSeedLv":5)", true},
  };
  for (const auto& c : cases) {
    std::string text = kFirstSave;
    const std::string target = c.isArray ? R"("landSeedLv":[-1,-1,-1,-1,-1,-1])" : R"("coin":500)";
    // The target must occur literally in kFirstSave, because replace throws std::out_of_range when
    // find returns npos.
    text.replace(text.find(target), target.size(), c.member);
    text.replace(text.find(R"("prestige":0)"), 12, R"("prestige":33)");  // a good member still counts
    // A new store per case keeps the copy under plain ".unreadable"; with the previous case's text
    // still there, this one would land in a numbered key.
    Prefs::Install(std::make_unique<engine::MemoryPrefStore>());
    Prefs::SetString("GAMEDataSave", text);
    DataSave data;
    log.Clear();
    saves.Load("GAME", data);
    DataSave expected;
    expected.prestige = 33;
    EXPECT_EQ(data, expected) << c.member;
    EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable"), text) << c.member;
    EXPECT_EQ(log.Texts(engine::LogLevel::Warning).size(), 1u) << c.member;
  }
}

// The known coin is loaded, yet the whole text is kept, since the next Save writes only the
// members DataSave lists and petName would be gone.
TEST_F(SaveManagerTest, UnknownMembersAreKeptAside) {
  const std::string text = R"({"coin":8,"petName":"旺财"})";
  Prefs::SetString("GAMEDataSave", text);
  DataSave data;
  saves.Load("GAME", data);
  EXPECT_EQ(data.coin, 8);
  EXPECT_EQ(Prefs::GetString("GAMEDataSave.unreadable"), text);
}

TEST_F(SaveManagerTest, TwoRecordTypesUnderOneKeyUseTwoSlots) {
  DataSave data;
  data.coin = 1;
  PetSave pet;
  pet.coin = 2;
  saves.Save("GAME", data);
  saves.Save("GAME", pet);
  EXPECT_EQ(Prefs::GetString("GAMEFarm.PetSave"), R"({"coin":2})");
  DataSave dataBack;
  PetSave petBack;
  saves.Load("GAME", dataBack);
  saves.Load("GAME", petBack);
  EXPECT_EQ(dataBack.coin, 1);
  EXPECT_EQ(petBack.coin, 2);
}

TEST_F(SaveManagerTest, TextsFractionsAndListsRoundTrip) {
  // The quote and newline are real characters here, while the raw string below holds their
  // two-character JSON escapes. The Chinese characters are written as they are, and 0.1 appears in
  // its short form.
  NoteSave note{"稻\"香\n", 0.1, 2.5f, {-1, 1'099'511'627'776}};
  const std::string text = saves.SaveAsJson(note);
  EXPECT_EQ(text, R"({"text":"稻\"香\n","ratio":0.1,"share":2.5,"stamps":[-1,1099511627776]})");
  NoteSave back;
  saves.LoadFromJson("", back, text);
  EXPECT_EQ(back, note);
}

TEST_F(SaveManagerTest, LoadFromJsonStoresNothing) {
  DataSave data;
  saves.LoadFromJson("ignored", data, R"({"coin":3})");
  EXPECT_EQ(data.coin, 3);
  // Text that cannot be parsed leaves the caller's record as it was, so coin stays 3 from the call
  // before.
  saves.LoadFromJson("ignored", data, "not json");
  EXPECT_EQ(data.coin, 3);
  EXPECT_TRUE(engine::Prefs::Current().Keys().empty());
}

TEST_F(SaveManagerTest, InitAndDeleteAllWipeTheStore) {
  for (bool useInit : {true, false}) {
    saves.Save("GAME", DataSave{});
    // A key that SaveManager did not write shows that both calls empty the entire store, not just
    // the save slots.
    Prefs::SetInt("_can_play_sound", 1);
    if (useInit)
      saves.Init();
    else
      saves.DeleteAll();
    EXPECT_TRUE(engine::Prefs::Current().Keys().empty()) << useInit;
  }
}

TEST_F(SaveManagerTest, TimeStampIsLocalWallClockMilliseconds) {
  using engine::Clock;
  // 2026-12-22T08:00:00.0005Z is 16:00:00.0005 in Shanghai: the half millisecond goes to even.
  const int64_t utc = *Clock::ParseIsoUtcTicks("2026-12-22T08:00:00Z");
  // The UTC seconds of 08:00 plus eight hours, in milliseconds.
  const int64_t localMs = (1797926400LL + 8 * 3600) * 1000;
  struct Case {
    int64_t extraTicks;
    int64_t ms;
  };
  for (const Case c : {Case{5'000, localMs}, Case{15'000, localMs + 2}, Case{5'001, localMs + 1},
                       Case{4'999, localMs}}) {
    // One millisecond is 10,000 ticks, so 15,000 is 1.5 ms and rounds to the even 2, while 5,000
    // is 0.5 ms and rounds to 0. One tick more or less than half rounds to the nearer side.
    Clock::UseVirtual(utc + c.extraTicks);
    EXPECT_EQ(SaveManager::GetTimeStamp(), c.ms) << c.extraTicks;
    EXPECT_EQ(SaveManager::GetTimeStampOffsetNow(c.ms - 250), 250);
  }
  // The clock setting is static, so the virtual time would otherwise carry over into later tests.
  Clock::UseReal();
}
