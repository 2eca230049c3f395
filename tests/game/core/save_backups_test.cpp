// Rolling backups and moving a farm, on a real SQLite store in a temporary folder: nothing is lost
// in any case, and a refused text changes nothing at all.
#include "game/core/save_backups.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>
#include <map>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/time.h"
#include "game/core/data_save.h"
#include "game/core/save_manager.h"
#include "game/core/save_transfer.h"
#include "support/temp_folder.h"
#include "tests/game/core/game_state_fixture.h"

namespace {
namespace fs = std::filesystem;
using engine::Prefs;
// SaveManager is given the slot name "GAME" and stores under this longer key; SaveBackups takes
// the full key.
const std::string kSlot = "GAMEDataSave";

// The coin argument makes each farm recognisable: Farm(77) has 77 coins and an estate of 154. The
// other members must stay within the tables, or Import would refuse the farm as damaged.
DataSave Farm(int32_t coin) {
  DataSave farm;
  farm.coin = coin;
  farm.estate = coin * 2;
  farm.seedUpLv = {2, 1, 0, -1, -1, -1, -1, -1};
  farm.landUpLv = {3, 2, 1, 0, -1, -1};
  farm.prestige = 40;
  return farm;
}

// Every key and value of the store, to show that nothing changed.
std::map<std::string, std::string> Snapshot() {
  // A map orders by key, so two snapshots compare equal whatever order Keys() returns.
  std::map<std::string, std::string> all;
  for (const std::string& key : Prefs::Current().Keys()) all[key] = Prefs::Current().ReadText(key).text;
  return all;
}

class SaveBackupsTest : public GameStateTest {
 protected:
  // Replaces the base fixture's in-memory store with one on disk. Play time restarts at 0 because
  // the spacing of backups is measured with it.
  void SetUp() override {
    folder = MakeTempFolder("paddy-backups");
    Open();
    LoadTables();
    engine::Time::realtimeSinceStartup = 0;
  }
  void TearDown() override {
    // The store is let go before its folder is deleted, so the database is no longer open at that
    // point.
    Prefs::Install(nullptr);
    fs::remove_all(folder);
    engine::Time::realtimeSinceStartup = 0;
  }
  // Returns nothing because ASSERT_NE can only be used in a void function.
  void Open() {
    auto store = engine::SqlitePrefStore::Open(folder);
    ASSERT_NE(store, nullptr);
    Prefs::Install(std::move(store));
  }
  std::string Text(const DataSave& record) { return saves.SaveAsJson(record); }

  fs::path folder;
  engine::LogCapture log;
  SaveManager& saves = SaveManager::Instance();
};

TEST_F(SaveBackupsTest, OneAtStartThenAtMostOnePerTenMinutesOfPlayAndEightKept) {
  saves.Save("GAME", Farm(100));
  Prefs::Install(nullptr);
  Open();  // a new start
  DataSave loaded;
  ASSERT_EQ(saves.Load("GAME", loaded).outcome, LoadResult::Loaded);
  ASSERT_EQ(SaveBackups::List(kSlot).size(), 1u) << "one backup at the start";
  EXPECT_EQ(SaveBackups::List(kSlot)[0].text, Text(Farm(100)));

  // One save per simulated minute for 200 minutes. With ten minutes between backups that makes
  // about twenty, well past the number kept, so old ones must be dropped. The newest two are from
  // minutes 200 and 190, hence 300 and 290 coins.
  for (int minute = 1; minute <= 200; ++minute) {
    engine::Time::realtimeSinceStartup = static_cast<float>(minute * 60);
    saves.Save("GAME", Farm(100 + minute));
  }
  const auto backups = SaveBackups::List(kSlot);
  ASSERT_EQ(backups.size(), static_cast<size_t>(SaveBackups::kKept));
  EXPECT_EQ(backups[0].text, Text(Farm(300))) << "the newest, taken at minute 200";
  EXPECT_EQ(backups[1].text, Text(Farm(290)));
  // The list runs from newest to oldest, and strictly falling numbers also rule out duplicates.
  for (size_t i = 1; i < backups.size(); ++i) EXPECT_LT(backups[i].number, backups[i - 1].number);
}

TEST_F(SaveBackupsTest, AKillDuringABackupLeavesWholeRecordsEverywhere) {
  saves.Save("GAME", Farm(1));
  // Closed before fork, since an open SQLite connection must not be carried into a child process.
  Prefs::Install(nullptr);
  // The delays differ so that the kill lands at different moments: while opening, during a backup
  // or during the write of the record.
  for (int delayUs : {300, 1100, 2300, 4700, 9100}) {
    SCOPED_TRACE(delayUs);
    const pid_t child = fork();
    // The child never returns to the test: it loops until it is killed, or leaves through _exit,
    // which skips the test framework's own shutdown.
    if (child == 0) {
      auto store = engine::SqlitePrefStore::Open(folder);
      if (!store) _exit(3);
      Prefs::Install(std::move(store));
      for (int i = 0;; ++i) {
        const std::string text = SaveManager::Instance().SaveAsJson(Farm(i));
        // Backup and record are separate writes, so a kill between them can leave backup i beside
        // record i - 1. Both must still be whole.
        SaveBackups::Take(kSlot, text);
        Prefs::Current().WriteText(kSlot, text);
      }
    }
    usleep(static_cast<useconds_t>(delayUs));
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so that its file locks are released before the store
    // is opened here.
    waitpid(child, &status, 0);
    Open();
    DataSave loaded;
    EXPECT_EQ(saves.Load("GAME", loaded).outcome, LoadResult::Loaded);
    const auto backups = SaveBackups::List(kSlot);
    // One more than kKept is allowed, as a kill may fall after the new backup is added and before
    // the oldest is removed.
    EXPECT_LE(backups.size(), static_cast<size_t>(SaveBackups::kKept + 1));
    for (const auto& backup : backups) {
      DataSave record;
      EXPECT_TRUE(saves.LoadFromJson("GAME", record, backup.text)) << backup.key;
    }
    Prefs::Install(nullptr);
  }
}

TEST_F(SaveBackupsTest, ImportsThatAreRefusedChangeNothing) {
  DataSave rich = Farm(900'000);
  saves.Save("GAME", rich);
  SaveBackups::Take(kSlot, Text(rich));
  const std::string good = SaveTransfer::Encode(Text(Farm(77)));
  std::string missing = Text(Farm(77));
  // Cuts from offlineTime to the end and closes the brace again, so the text is still valid JSON
  // and only lacks members.
  missing.replace(missing.find(",\"offlineTime\""), std::string::npos, "}");
  DataSave negative = Farm(77);
  negative.coin = -3;
  struct Case {
    const char* name;
    std::string line;
    SaveTransfer::Outcome outcome;
  };
  // The prefix "paddy:1:" is eight characters long, so substr(8) keeps the payload and only the
  // version differs. The last three rows are encoded afresh, which leaves their content as the
  // reason for refusal.
  const Case cases[] = {
      {"the clipboard empty", "", SaveTransfer::Outcome::Empty},
      {"only blanks", " \n\t ", SaveTransfer::Outcome::Empty},
      {"a chat message", "see you tomorrow", SaveTransfer::Outcome::Foreign},
      {"a truncated export", good.substr(0, good.size() - 30), SaveTransfer::Outcome::Damaged},
      {"a changed letter", std::string(good).replace(40, 1, good[40] == 'A' ? "B" : "A"), SaveTransfer::Outcome::Damaged},
      {"a newer version", "paddy:2:" + good.substr(8), SaveTransfer::Outcome::Newer},
      {"version zero", "paddy:0:" + good.substr(8), SaveTransfer::Outcome::Damaged},
      {"a record lacking a member", SaveTransfer::Encode(missing), SaveTransfer::Outcome::Damaged},
      {"a record out of range", SaveTransfer::Encode(Text(negative)), SaveTransfer::Outcome::Damaged},
      {"not a record", SaveTransfer::Encode("[1,2,3]"), SaveTransfer::Outcome::Damaged},
  };
  const auto before = Snapshot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A farm that is neither stored nor imported, so any write to the output record would show.
    DataSave record = Farm(5);
    EXPECT_EQ(SaveTransfer::Import(c.line, Config(), record), c.outcome);
    EXPECT_EQ(record, Farm(5));
    EXPECT_EQ(Snapshot(), before);
    EXPECT_FALSE(SaveTransfer::Message(c.outcome).empty());
  }
}

TEST_F(SaveBackupsTest, AnImportOverARicherFarmKeepsTheRicherOneAsABackup) {
  const DataSave rich = Farm(900'000);
  saves.Save("GAME", rich);
  const std::string exported = SaveTransfer::ExportStored();
  ASSERT_EQ(exported.rfind("paddy:1:", 0), 0u);
  EXPECT_EQ(exported.find('\n'), std::string::npos) << "one line";

  DataSave imported;
  // The blanks and line end around the text stand for what a paste brings along; Import has to
  // trim them.
  ASSERT_EQ(SaveTransfer::Import("  " + SaveTransfer::Encode(Text(Farm(10))) + "\r\n", Config(), imported),
            SaveTransfer::Outcome::Imported);
  EXPECT_EQ(imported, Farm(10));
  // Checked before indexing, because element 0 of an empty list is undefined.
  ASSERT_FALSE(SaveBackups::List(kSlot).empty());
  EXPECT_EQ(SaveBackups::List(kSlot)[0].text, Text(rich)) << "the richer farm is backup 1";
  DataSave stored;
  saves.Load("GAME", stored);
  EXPECT_EQ(stored, Farm(10));
  // And the export of before brings it back whole.
  ASSERT_EQ(SaveTransfer::Import(exported, Config(), imported), SaveTransfer::Outcome::Imported);
  EXPECT_EQ(imported, rich);
}

TEST(SaveTransferTest, Base64AndChecksumAreTheStandardOnes) {
  EXPECT_EQ(SaveTransfer::Base64(""), "");
  EXPECT_EQ(SaveTransfer::Base64("f"), "Zg==");
  EXPECT_EQ(SaveTransfer::Base64("fo"), "Zm8=");
  EXPECT_EQ(SaveTransfer::Base64("foobar"), "Zm9vYmFy");
  std::string bytes;
  EXPECT_TRUE(SaveTransfer::FromBase64("Zm8=", bytes));
  EXPECT_EQ(bytes, "fo");
  // In turn: a length that is not a multiple of four, padding in the middle, data after padding, a
  // blank, and padding at the front.
  for (const char* bad : {"Zm8", "Z=8=", "Zm8=Zm8=", "Zm 8", "=Zm8"}) EXPECT_FALSE(SaveTransfer::FromBase64(bad, bytes)) << bad;
  // 0xcbf43926 is the well-known CRC-32 check value for these nine digits.
  EXPECT_EQ(SaveTransfer::Crc32("123456789"), 0xcbf43926u);
}

}  // namespace
