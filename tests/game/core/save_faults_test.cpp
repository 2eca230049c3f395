// The record loader on a real SQLite store in a temporary folder, against the faults that once
// started a fresh farm over the player's: a stored value that is not text, a keep-aside copy that
// could not be written, a text nested a hundred thousand levels, a member of ten megabytes.
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>
#include <string>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/data_manager.h"
#include "game/core/data_save.h"
#include "game/core/player_notice.h"
#include "game/core/save_backups.h"
#include "game/core/save_manager.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;
using engine::PrefRead;
using engine::Prefs;

// Passes everything to a real store, but refuses the writes of keys holding `failing` while it is
// set: a full disk, for the writes it hits.
class FailingStore : public engine::PrefStore {
 public:
  explicit FailingStore(std::unique_ptr<engine::PrefStore> inner) : mInner(std::move(inner)) {}
  // Part of a key; empty means no write fails. ".unreadable" hits the kept-aside copies alone,
  // while "GAMEDataSave" hits the record and also "GAMEDataSave.unreadable", which contains it.
  std::string failing;

  std::optional<std::string> GetString(const std::string& k) override { return mInner->GetString(k); }
  std::optional<int64_t> GetInt(const std::string& k) override { return mInner->GetInt(k); }
  std::optional<double> GetFloat(const std::string& k) override { return mInner->GetFloat(k); }
  // Goes through WriteText so that the refusal applies here too, though this call cannot report
  // it. Numbers and deletions are passed on without a check.
  void SetString(const std::string& k, const std::string& v) override { WriteText(k, v); }
  void SetInt(const std::string& k, int64_t v) override { mInner->SetInt(k, v); }
  void SetFloat(const std::string& k, double v) override { mInner->SetFloat(k, v); }
  bool HasKey(const std::string& k) override { return mInner->HasKey(k); }
  void DeleteKey(const std::string& k) override { mInner->DeleteKey(k); }
  void DeleteAll() override { mInner->DeleteAll(); }
  std::vector<std::string> Keys() override { return mInner->Keys(); }
  PrefRead ReadText(const std::string& k) override { return mInner->ReadText(k); }
  // A refused write never reaches the inner store, so the old value stays as it was.
  bool WriteText(const std::string& k, const std::string& v) override {
    return Fails(k) ? false : mInner->WriteText(k, v);
  }
  // Only the target key decides; copying from a matching key still works.
  bool CopyValue(const std::string& from, const std::string& to) override {
    return Fails(to) ? false : mInner->CopyValue(from, to);
  }

 private:
  // The test for empty is needed because find("") matches every string, which would make all
  // writes fail.
  bool Fails(const std::string& key) const { return !failing.empty() && key.find(failing) != std::string::npos; }
  std::unique_ptr<engine::PrefStore> mInner;
};

class SaveFaultsTest : public ::testing::Test {
 protected:
  // Notices are shared between tests, so they are cleared before and after; the tests count them
  // exactly.
  void SetUp() override {
    folder = MakeTempFolder("paddy-save-faults");
    PlayerNotice::Clear();
    Reopen();
  }
  void TearDown() override {
    Prefs::Install(nullptr);
    fs::remove_all(folder);
    PlayerNotice::Clear();
  }
  // Closes the store and opens it again, as a restart of the game does.
  engine::SqlitePrefStore& Reopen() {
    // The old store is released before a second one opens on the same folder.
    Prefs::Install(nullptr);
    auto store = engine::SqlitePrefStore::Open(folder);
    EXPECT_NE(store, nullptr);
    // Taken before the move: the object itself stays where it is, and Prefs owns it from then on.
    // The reference holds only until another store is installed.
    engine::SqlitePrefStore& ref = *store;
    Prefs::Install(std::move(store));
    return ref;
  }
  // Edits the database file directly, to plant values of a type the store does not write for a
  // record. The store is closed meanwhile and reopened afterwards, so references from an earlier
  // Reopen end here.
  void Sql(const std::string& sql) {
    Prefs::Install(nullptr);
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open((folder / engine::SqlitePrefStore::kFileName).c_str(), &db), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
    sqlite3_close(db);
    Reopen();
  }
  // Differs clearly from a fresh farm with its 500 coins, so a lost record cannot pass for a
  // loaded one.
  static DataSave Farm() {
    DataSave farm;
    farm.coin = 98'765;
    farm.estate = 123'456;
    farm.seedUpLv = {3, 2, 0, -1, -1, -1, -1, -1};
    return farm;
  }
  size_t LongestLogLine() const {
    size_t longest = 0;
    for (const auto& line : log.lines()) longest = std::max(longest, line.text.size());
    return longest;
  }

  fs::path folder;
  engine::LogCapture log;
  SaveManager& saves = SaveManager::Instance();
};

TEST_F(SaveFaultsTest, ABlobHoldingTheRecordIsKeptAsideAndStillTheFarm) {
  ASSERT_TRUE(saves.Save("GAME", Farm()));
  // The cast keeps the bytes and changes only the storage type, so the value reads as NotText
  // although its content still parses as the record.
  Sql("UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'GAMEDataSave'");

  DataManager data;
  data.Init();
  EXPECT_EQ(data.Data(), Farm()) << "not a fresh farm with 500 coins";
  const PrefRead aside = Prefs::Current().ReadText("GAMEDataSave.unreadable");
  EXPECT_EQ(aside.status, PrefRead::NotText) << "the blob is kept as it was";
  EXPECT_EQ(aside.text, saves.SaveAsJson(Farm()));
  ASSERT_EQ(PlayerNotice::Posted().size(), 1u);
  // A change of coins triggers a save; reopening then shows what really reached the disk.
  data.CoinDirty(1);
  Reopen();
  EXPECT_EQ(Prefs::Current().ReadText("GAMEDataSave").status, PrefRead::Text) << "saved as text again";
}

TEST_F(SaveFaultsTest, ABlobOfOtherBytesIsKeptAsideAndTheNewestGoodBackupTakesItsPlace) {
  ASSERT_TRUE(saves.Save("GAME", Farm()));
  ASSERT_TRUE(SaveBackups::Take("GAMEDataSave", saves.SaveAsJson(Farm())));
  // Three bytes that form no JSON, so nothing can be recovered from the value itself and the
  // backup has to serve.
  Sql("UPDATE prefs SET value = x'00ff10' WHERE key = 'GAMEDataSave'");

  DataManager data;
  data.Init();
  EXPECT_EQ(data.Data(), Farm()) << "the farm comes back from its backup, not as a fresh one";
  const PrefRead aside = Prefs::Current().ReadText("GAMEDataSave.unreadable");
  EXPECT_EQ(aside.status, PrefRead::NotText);
  // The length is given because the first byte is NUL; without it the expected string would be
  // empty.
  EXPECT_EQ(aside.text, std::string("\x00\xff\x10", 3));
  ASSERT_EQ(PlayerNotice::Posted().size(), 1u);
  EXPECT_NE(PlayerNotice::Posted()[0].find("备份恢复"), std::string::npos);
}

TEST_F(SaveFaultsTest, AnUnreadableValueWithoutBackupsIsKeptAsideBeforeTheFreshFarmIsSaved) {
  ASSERT_TRUE(saves.Save("GAME", Farm()));
  // An integer is neither text nor a blob. Its copy keeps that type, and reading it gives "7" with
  // the status NotText.
  Sql("UPDATE prefs SET value = 7 WHERE key = 'GAMEDataSave'");
  DataManager data;
  data.Init();
  EXPECT_EQ(data.Data().coin, 500);
  // This save overwrites the original, which is allowed because the copy aside was made during
  // Init.
  data.CoinDirty(1);
  Reopen();
  const PrefRead aside = Prefs::Current().ReadText("GAMEDataSave.unreadable");
  EXPECT_EQ(aside.status, PrefRead::NotText);
  EXPECT_EQ(aside.text, "7");
  ASSERT_EQ(PlayerNotice::Posted().size(), 1u);
  EXPECT_NE(PlayerNotice::Posted()[0].find("另存"), std::string::npos);
}

TEST_F(SaveFaultsTest, AFailedKeepAsideLeavesTheOriginalUntouchedUntilItsCopyIsWritten) {
  const std::string damaged = R"({"coin":98765,"estate":)";  // cut short
  Prefs::Current().WriteText("GAMEDataSave", damaged);
  auto failing = std::make_unique<FailingStore>(std::make_unique<engine::MemoryPrefStore>());
  // Move the damaged text into the failing store's inner store.
  failing->WriteText("GAMEDataSave", damaged);
  FailingStore& store = *failing;
  // Set only once the damaged text is in the store. The record's own key stays writable, so an
  // unchanged original shows that the save was held back and did not merely fail.
  store.failing = ".unreadable";
  Prefs::Install(std::move(failing));

  DataManager data;
  data.Init();
  EXPECT_TRUE(log.ContainsPart("could NOT be kept aside"));
  EXPECT_FALSE(log.ContainsPart("text kept under")) << "no line may say it was kept";
  // Saved twice, so that a hold which lasts for one attempt only would be noticed.
  data.CoinDirty(10);
  data.CoinDirty(10);
  EXPECT_EQ(store.ReadText("GAMEDataSave").text, damaged) << "nothing is saved over the original";
  // A direct call is refused as well, so the hold does not depend on going through DataManager.
  EXPECT_FALSE(saves.Save("GAME", data.Data()));
  ASSERT_FALSE(PlayerNotice::Posted().empty());
  EXPECT_NE(PlayerNotice::Posted().back().find("暂不保存"), std::string::npos);

  store.failing.clear();  // room on the disk again
  // The next save has to retry the copy first and write the record after it; the reverse order
  // would copy the new farm and lose the damaged text.
  data.CoinDirty(10);
  EXPECT_EQ(store.ReadText("GAMEDataSave.unreadable").text, damaged);
  EXPECT_EQ(store.ReadText("GAMEDataSave").text, saves.SaveAsJson(data.Data()));
}

TEST_F(SaveFaultsTest, APlayerWhoseSavesFailIsToldOnceAndAgainAfterTheyWorkedAgain) {
  auto failing = std::make_unique<FailingStore>(std::make_unique<engine::MemoryPrefStore>());
  FailingStore& store = *failing;
  Prefs::Install(std::move(failing));
  DataManager data;
  data.Init();
  // The fault starts after Init, so loading goes through undisturbed and only the saves fail.
  store.failing = "GAMEDataSave";
  data.CoinDirty(1);
  data.CoinDirty(1);
  // Two failed saves, one notice: comparing the whole list checks both the wording and the count.
  EXPECT_EQ(PlayerNotice::Posted(), std::vector<std::string>{"存档写入失败，当前进度暂未保存"});
  store.failing.clear();
  // A save that works arms the notice again, which is why the next failure adds a second one.
  data.CoinDirty(1);
  EXPECT_EQ(store.ReadText("GAMEDataSave").text, saves.SaveAsJson(data.Data()));
  store.failing = "GAMEDataSave";
  data.CoinDirty(1);
  EXPECT_EQ(PlayerNotice::Posted().size(), 2u);
}

// The same on a real full disk: a small tmpfs, where the test may mount one.
TEST(SaveFaultsOnAFullDiskTest, TheOriginalStaysUntilItsCopyFitsOnTheDisk) {
  const fs::path top = MakeTempFolder("paddy-full-disk");
  // Mounting usually needs special rights, so a failure here skips the test instead of failing it.
  if (std::system(("mount -t tmpfs -o size=1m tmpfs '" + top.string() + "' 2>/dev/null").c_str()) != 0) {
    fs::remove_all(top);
    GTEST_SKIP() << "no tmpfs can be mounted here";
  }
  engine::LogCapture log;
  PlayerNotice::Clear();
  const fs::path folder = top / "data";
  {
    Prefs::Install(engine::SqlitePrefStore::Open(folder));
    // 300,000 digits and no closing brace: unreadable, and large enough on a 1 MB disk that a
    // second copy needs real free space.
    ASSERT_TRUE(Prefs::Current().WriteText("GAMEDataSave", "{\"coin\":" + std::string(300'000, '9') + "x"));
    Prefs::Install(nullptr);
  }
  // Reads the text back through a newly opened store, which stays installed for the rest of the
  // test.
  const std::string damaged = [&] {
    Prefs::Install(engine::SqlitePrefStore::Open(folder));
    return Prefs::Current().ReadText("GAMEDataSave").text;
  }();
  // Fill the disk to the last byte.
  {
    std::ofstream filler(top / "filler", std::ios::binary);
    const std::string block(4096, 'f');
    // The stream turns false at the first write that fails, which ends the loop when the disk is
    // full.
    while (filler.write(block.data(), block.size())) {
    }
  }
  DataManager data;
  data.Init();
  EXPECT_TRUE(log.ContainsPart("could NOT be kept aside")) << "the copy cannot fit";
  data.CoinDirty(10);
  EXPECT_EQ(Prefs::Current().ReadText("GAMEDataSave").text, damaged);
  // Frees the space again, so the next save can make the copy and then replace the original.
  fs::remove(top / "filler");
  data.CoinDirty(10);
  EXPECT_EQ(Prefs::Current().ReadText("GAMEDataSave.unreadable").text, damaged);
  EXPECT_EQ(Prefs::Current().ReadText("GAMEDataSave").text, SaveManager::Instance().SaveAsJson(data.Data()));
  // The store must be closed first, because a file system with open files cannot be unmounted.
  Prefs::Install(nullptr);
  EXPECT_EQ(std::system(("umount '" + top.string() + "'").c_str()), 0);
  fs::remove_all(top);
  PlayerNotice::Clear();
}

TEST_F(SaveFaultsTest, HugeAndDeepTextsAreRefusedWithShortLogLines) {
  struct Case {
    const char* name;
    std::string text;
    // True where the text is a JSON object from which a record can still be built, with unusable
    // members left out: that gives Partial. False gives Unreadable.
    bool isRecord;
  };
  // Brackets inside a string are not nesting, so the second row must load although it holds as
  // many as the first. The last row has a 1 followed by commas with nothing between them, which is
  // not valid JSON.
  const Case cases[] = {
      {"100,000 levels", R"({"coin":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}", false},
      {"100,000 levels in a string are only text", R"({"taskIndex":")" + std::string(100'000, '[') + "\"}", true},
      {"a 10 MB member", R"({"coin":")" + std::string(10'000'000, 'x') + "\"}", true},
      {"a 10 MB unknown member", R"({")" + std::string(10'000'000, 'k') + R"(":1})", true},
      {"an array of a million", R"({"landUpLv":[)" + std::string(1'000'000 * 2 - 1, ',').replace(0, 1, "1") + "]}",
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log.Clear();
    // Removes the copy kept aside for the previous row, so the one checked below belongs to this
    // text.
    Prefs::Current().DeleteAll();
    Prefs::Current().WriteText("GAMEDataSave", c.text);
    DataSave data;
    const LoadResult loaded = saves.Load("GAME", data);
    EXPECT_EQ(loaded.outcome, c.isRecord ? LoadResult::Partial : LoadResult::Unreadable);
    // The text is kept aside for both outcomes, since a partial load also drops something the
    // player had.
    EXPECT_EQ(Prefs::Current().ReadText("GAMEDataSave.unreadable").text, c.text);
    // Bounds what the log may quote: a message repeating a 10 MB value or member name in full
    // would go far past this.
    EXPECT_LT(LongestLogLine(), 2000u);
  }
}

}  // namespace
