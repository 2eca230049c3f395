// Faults of the store on disk that once lost a farm silently: values of another kind, damaged pages,
// read-only files, two games on one folder, and a journal that grew without bound.
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>

#include "engine/application.h"
#include "engine/data_folder.h"
#include "engine/log.h"
#include "engine/sqlite_pref_store.h"
#include "support/temp_folder.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

// Reads the whole file in binary, so two results can be compared byte for byte. A file that cannot
// be opened gives an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Changes the file through a plain SQLite connection, behind the store's back. It returns void
// because ASSERT needs that; a failed ASSERT leaves this helper but not the test that called it.
void Sql(const fs::path& file, const char* sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
  ASSERT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, nullptr), SQLITE_OK) << sqlite3_errmsg(db);
  sqlite3_close(db);
}

class StoreFaultsTest : public ::testing::Test {
 protected:
  void SetUp() override { folder = MakeTempFolder("paddy-store-faults"); }
  void TearDown() override {
    chmod(File().c_str(), 0644);
    // A test that stopped half-way must not leave its mount behind.
    const std::string umount = "umount '" + (folder / "mnt").string() + "' 2>/dev/null";
    // Unmounting comes before remove_all, which would otherwise walk into the mount. A failure is
    // ignored on purpose: when mounting was refused and the test skipped, mnt is just an ordinary
    // directory.
    if (fs::exists(folder / "mnt") && std::system(umount.c_str()) != 0) {
    }
    fs::remove_all(folder);
  }
  fs::path File() const { return folder / SqlitePrefStore::kFileName; }
  // A store holding one record, closed again.
  void StoreRecord(int records = 1) {
    auto store = SqlitePrefStore::Open(folder);
    ASSERT_NE(store, nullptr);
    for (int i = 0; i < records; ++i) ASSERT_TRUE(store->WriteText("GAMEDataSave", R"({"coin":1234})"));
  }
  fs::path folder;
  LogCapture log;
};

// The difference matters to callers: one that is told Absent may take the key as unused and write
// a new record over the old one.
TEST_F(StoreFaultsTest, ValuesOfAnotherKindReadAsNotTextNeverAsAbsent) {
  StoreRecord();
  // The cast keeps the bytes and changes only SQLite's storage class, so the JSON is still there
  // but is no longer text. The two inserted rows exist and hold an integer and a NULL. StoreRecord
  // has closed its store by now, so the edit has the file to itself.
  Sql(File(), "UPDATE prefs SET value = CAST(value AS BLOB) WHERE key = 'GAMEDataSave';"
              "INSERT INTO prefs VALUES ('number', 7), ('nothing', NULL)");
  auto store = SqlitePrefStore::Open(folder);
  ASSERT_NE(store, nullptr);
  const PrefRead blob = store->ReadText("GAMEDataSave");
  EXPECT_EQ(blob.status, PrefRead::NotText);
  // The content comes along with the NotText status, so a caller can still get at the record.
  EXPECT_EQ(blob.text, R"({"coin":1234})");
  EXPECT_EQ(store->ReadText("number").status, PrefRead::NotText);
  // What decides is whether the row exists: a NULL value is NotText, and a key without a row is
  // Absent.
  EXPECT_EQ(store->ReadText("nothing").status, PrefRead::NotText);
  EXPECT_EQ(store->ReadText("absent").status, PrefRead::Absent);
  // A copy keeps the value's own kind.
  ASSERT_TRUE(store->CopyValue("GAMEDataSave", "aside"));
  // If the copy went through text, the blob would come back as ordinary text here and its odd kind
  // would be lost.
  EXPECT_EQ(store->ReadText("aside").status, PrefRead::NotText);
  EXPECT_EQ(store->ReadText("aside").text, R"({"coin":1234})");
  EXPECT_FALSE(store->CopyValue("absent", "aside2"));
}

TEST_F(StoreFaultsTest, DamagedOrReadOnlyFilesAreRefusedAndLeftAsTheyWere) {
  struct Case {
    const char* name;
    void (*damage)(const fs::path& file);
    const char* reason;
  };
  const Case cases[] = {
      {"two 0xff bytes at offset 4096",
       [](const fs::path& file) {
         // Both in and out are needed: out alone would empty the file on opening. SQLite's header
         // at the start of the file is left whole, so this case is expected to be reported as
         // damaged and not as something other than a database.
         std::fstream f(file, std::ios::in | std::ios::out | std::ios::binary);
         f.seekp(4096);
         f.write("\xff\xff", 2);
       },
       "damaged"},
      {"a read-only file", [](const fs::path& file) { chmod(file.c_str(), 0444); }, "can only be read"},
      {"not a database", [](const fs::path& file) { std::ofstream(file, std::ios::binary) << std::string(8192, 'x'); },
       "not a database"},
  };
  if (geteuid() == 0) GTEST_LOG_(INFO) << "root ignores file modes: the read-only case checks the file mode only";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty folder and a new store, so the damage done by one does not
    // reach the next.
    fs::remove_all(folder);
    fs::create_directories(folder);
    StoreRecord();
    c.damage(File());
    // Taken after the damage and before the open, so the later comparison shows whether the
    // refused open itself wrote anything, a repair included.
    const std::string before = ReadFile(File());
    std::string why;
    auto store = SqlitePrefStore::Open(folder, &why);
    const bool rootReadOnly = geteuid() == 0 && std::string(c.reason) == "can only be read";
    if (rootReadOnly) continue;  // root may write a 0444 file; SQLite then opens it read-write
    EXPECT_EQ(store, nullptr);
    EXPECT_NE(why.find(c.reason), std::string::npos) << why;
    // If a store was opened against expectation, it is closed before the file is read again.
    store.reset();
    EXPECT_EQ(ReadFile(File()), before) << "the refused file must not change";
    chmod(File().c_str(), 0644);
  }
}

// Root writes 0444 files: a read-only mount shows the read-only case there too.
TEST_F(StoreFaultsTest, AStoreOnAReadOnlyMountIsRefused) {
  const fs::path mountPoint = folder / "mnt";
  fs::create_directories(mountPoint);
  if (std::system(("mount -t tmpfs -o size=1m tmpfs '" + mountPoint.string() + "' 2>/dev/null").c_str()) != 0)
    GTEST_SKIP() << "no tmpfs can be mounted here";
  // The test does not create this folder; Open has to make it.
  const fs::path data = mountPoint / "data";
  {
    // The block closes the store before the remount: Linux refuses to turn a mount read-only while
    // a file on it is open for writing.
    auto store = SqlitePrefStore::Open(data);
    ASSERT_NE(store, nullptr);
    ASSERT_TRUE(store->WriteText("GAMEDataSave", R"({"coin":1234})"));
  }
  ASSERT_EQ(std::system(("mount -o remount,ro '" + mountPoint.string() + "'").c_str()), 0);
  const std::string before = ReadFile(data / SqlitePrefStore::kFileName);
  std::string why;
  EXPECT_EQ(SqlitePrefStore::Open(data, &why), nullptr);
  EXPECT_NE(why.find("can only be read"), std::string::npos) << why;
  EXPECT_EQ(ReadFile(data / SqlitePrefStore::kFileName), before);
  EXPECT_EQ(std::system(("umount '" + mountPoint.string() + "'").c_str()), 0);
}

TEST_F(StoreFaultsTest, TheJournalStaysSmallAndIsEmptiedOnCheckpoint) {
  auto store = SqlitePrefStore::Open(folder);
  ASSERT_NE(store, nullptr);
  const std::string record(444, 'r');
  const fs::path wal = File().string() + "-wal";
  // The peak is tracked after every write because the size at the end could hide it. The bound is
  // 64 x 4200 = 268,800 bytes plus the size limit; at the same 4200 bytes a write, 2000 writes
  // without a checkpoint would come to 8,400,000.
  uintmax_t largest = 0;
  for (int i = 0; i < 2000; ++i) {
    ASSERT_TRUE(store->WriteText("GAMEDataSave", record + std::to_string(i)));
    if (fs::exists(wal)) largest = std::max(largest, fs::file_size(wal));
  }
  // Every kCheckpointEvery writes the journal goes into the main file: it never holds more than
  // that many writes (a page and a header each).
  EXPECT_LT(largest, 64u * 4200u + SqlitePrefStore::kJournalSizeLimit);
  EXPECT_TRUE(store->Checkpoint());
  // Checked while the store is still open: SQLite normally deletes the -wal file when the last
  // connection closes, and file_size throws for a missing file.
  EXPECT_EQ(fs::file_size(wal), 0u);
}

TEST_F(StoreFaultsTest, APauseMovesTheJournalIntoTheMainFile) {
  // Pause is given no store, so it has to reach this one through the shared Prefs.
  Prefs::Install(SqlitePrefStore::Open(folder));
  ASSERT_TRUE(Prefs::Current().WriteText("GAMEDataSave", R"({"coin":1})"));
  const fs::path wal = File().string() + "-wal";
  // Without something in the journal first, the zero after the pause would prove nothing.
  ASSERT_GT(fs::file_size(wal), 0u);
  Application::Pause(true);
  EXPECT_EQ(fs::file_size(wal), 0u) << "a paused phone app may be killed without another word";
  Application::Pause(false);
  // Takes the store out of the shared Prefs before TearDown deletes its folder.
  Prefs::Install(nullptr);
}

TEST_F(StoreFaultsTest, ASecondProcessCannotLockAHeldFolder) {
  ASSERT_EQ(DataFolder::Lock(folder), DataFolder::LockResult::Held);
  EXPECT_EQ(DataFolder::Lock(folder), DataFolder::LockResult::Held) << "the holder may ask again";
  // Tries the lock from a second process and hands the result back as the exit code. _exit leaves
  // without running exit handlers or flushing the output buffers copied from the parent, so the
  // child adds nothing to the test's report. waitpid returns once the child is gone, and its lock
  // with it.
  auto childSees = [&] {
    const pid_t child = fork();
    if (child == 0) {
      // A forked child shares the parent's lock; only a fresh open file counts, as in a new process.
      DataFolder::UnlockAll();
      _exit(static_cast<int>(DataFolder::Lock(folder)));
    }
    int status = 0;
    waitpid(child, &status, 0);
    return static_cast<DataFolder::LockResult>(WEXITSTATUS(status));
  };
  // Busy also shows that UnlockAll in the child let go of the child's copy without freeing the
  // parent's lock.
  EXPECT_EQ(childSees(), DataFolder::LockResult::Busy);
  DataFolder::UnlockAll();
  // The same probe now succeeds, so the earlier Busy came from the parent's hold and not from
  // something else in the folder.
  EXPECT_EQ(childSees(), DataFolder::LockResult::Held);
}

}  // namespace
}  // namespace engine
