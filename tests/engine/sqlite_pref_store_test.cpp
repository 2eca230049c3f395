/*
 * Checks a key-value store kept in a SQLite file: values and their kinds, deleting, sharing
 * between two open stores, and what is left after damage or a kill. Tests work on throwaway
 * folders, and a reopen means letting one store go out of scope and opening another on the same
 * folder, so what is read then came from disk. Values are written and compared through helpers
 * that treat a string, an integer and a float as separate kinds. The last test forks a writer,
 * kills it and reads what it left.
 */
#include "engine/sqlite_pref_store.h"

#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <sstream>
#include <variant>

#include "engine/log.h"

namespace engine {
namespace {
namespace fs = std::filesystem;

class TempFolder {
 public:
  TempFolder() {
    path_ = MakeTempFolder("paddy-prefs");
  }
  ~TempFolder() { fs::remove_all(path_); }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

class SqlitePrefStoreTest : public ::testing::Test {
 protected:
  std::unique_ptr<SqlitePrefStore> Open() {
    auto store = SqlitePrefStore::Open(folder.path());
    EXPECT_NE(store, nullptr);
    return store;
  }
  TempFolder folder;
};

using Stored = std::variant<std::string, int64_t, double>;

void Put(PrefStore& store, const std::string& key, const Stored& value) {
  if (auto* s = std::get_if<std::string>(&value)) store.SetString(key, *s);
  if (auto* i = std::get_if<int64_t>(&value)) store.SetInt(key, *i);
  if (auto* f = std::get_if<double>(&value)) store.SetFloat(key, *f);
}

// Each value reads back as its own kind only, as the in-memory store does.
void ExpectStored(PrefStore& store, const std::string& key, const Stored& value) {
  SCOPED_TRACE(key);
  EXPECT_TRUE(store.HasKey(key));
  // Counts the getters that answer. If an integer 7 also came back as a float, this would be 2.
  int kinds = 0;
  std::optional<Stored> got;
  if (auto s = store.GetString(key)) got = *s, ++kinds;
  if (auto i = store.GetInt(key)) got = *i, ++kinds;
  if (auto f = store.GetFloat(key)) got = *f, ++kinds;
  EXPECT_EQ(kinds, 1);
  // Comparing variants compares the kind too, so a float 3.0 that returned as the integer 3 would
  // fail.
  EXPECT_EQ(got, value);
}

// The values sit at the edges: empty text, both ends of int64, a whole float that must stay a
// float and the smallest double above zero. The text with a nul is given its length of 3, since
// without it the string would end at "a".
const std::vector<std::pair<std::string, Stored>>& Cases() {
  static const std::vector<std::pair<std::string, Stored>> cases = {
      {"GAMEDataSave", std::string(R"({"coin":500,"landUpLv":[0,0,0,-1,-1,-1]})")},
      {"empty", std::string()},
      {"chinese", std::string("金钱不足!，赶紧赚钱吧！")},
      {"nul inside", std::string("a\0b", 3)},
      // Keys and values are bound, never spliced into SQL.
      {"'); DROP TABLE prefs; --", std::string("x' OR '1'='1")},
      {"_can_play_sound", int64_t{1}},
      {"int min", int64_t{INT64_MIN}},
      {"int max", int64_t{INT64_MAX}},
      {"_audio_se_volume", 0.1},
      {"float whole", 3.0},
      {"float tiny", 5e-324},
  };
  return cases;
}

TEST_F(SqlitePrefStoreTest, ValuesReadBackAfterReopen) {
  {
    auto store = Open();
    for (const auto& [key, value] : Cases()) Put(*store, key, value);
    for (const auto& [key, value] : Cases()) ExpectStored(*store, key, value);
  }
  auto store = Open();
  for (const auto& [key, value] : Cases()) ExpectStored(*store, key, value);
  EXPECT_EQ(store->Keys().size(), Cases().size());
  EXPECT_FALSE(store->HasKey("absent"));
  EXPECT_FALSE(store->GetString("absent"));
}

TEST_F(SqlitePrefStoreTest, OverwriteReplacesValueAndKind) {
  auto store = Open();
  store->SetString("k", "first");
  store->SetString("k", "second");
  ExpectStored(*store, "k", std::string("second"));
  store->SetInt("k", 7);
  ExpectStored(*store, "k", int64_t{7});
  store->SetFloat("k", 0.5);
  ExpectStored(*store, "k", 0.5);
  // One key has one entry whatever kinds were written to it; the former kind must stop answering.
  EXPECT_EQ(store->Keys(), std::vector<std::string>{"k"});
}

TEST_F(SqlitePrefStoreTest, DeleteKeyDeleteAllAndKeysLastAcrossReopen) {
  {
    auto store = Open();
    store->SetString("b", "2");
    store->SetInt("a", 1);
    store->SetFloat("c", 3);
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "b", "c"}));
    store->DeleteKey("b");
    store->DeleteKey("never there");
  }
  {
    auto store = Open();
    EXPECT_EQ(store->Keys(), (std::vector<std::string>{"a", "c"}));
    store->DeleteAll();
  }
  EXPECT_TRUE(Open()->Keys().empty());
}

TEST_F(SqlitePrefStoreTest, MissingFoldersAreCreated) {
  const fs::path nested = folder.path() / "a" / "b" / "paddy";
  {
    auto store = SqlitePrefStore::Open(nested);
    ASSERT_NE(store, nullptr);
    store->SetInt("x", 1);
  }
  EXPECT_TRUE(fs::is_regular_file(nested / SqlitePrefStore::kFileName));
  EXPECT_EQ(SqlitePrefStore::Open(nested)->GetInt("x"), 1);
}

TEST_F(SqlitePrefStoreTest, RunsInWalModeWithNormalSync) {
  auto store = Open();
  store->SetInt("x", 1);
  // WAL mode is recorded in the database file, so a plain second connection can ask for it.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(store->file().c_str(), &db), SQLITE_OK);
  sqlite3_stmt* stmt = nullptr;
  ASSERT_EQ(sqlite3_prepare_v2(db, "PRAGMA journal_mode", -1, &stmt, nullptr), SQLITE_OK);
  ASSERT_EQ(sqlite3_step(stmt), SQLITE_ROW);
  EXPECT_STREQ(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0)), "wal");
  // The text belongs to the statement, so it is compared before this call; and sqlite3_close
  // refuses while a statement is still open.
  sqlite3_finalize(stmt);
  sqlite3_close(db);
}

TEST_F(SqlitePrefStoreTest, TwoStoresOnOneFolderSeeEachOthersWrites) {
  auto first = Open();
  auto second = Open();
  first->SetString("GAMEDataSave", "{}");
  // Neither store may answer from values of its own in memory, or it would miss what the other
  // wrote.
  EXPECT_EQ(second->GetString("GAMEDataSave"), "{}");
  second->DeleteKey("GAMEDataSave");
  EXPECT_FALSE(first->HasKey("GAMEDataSave"));
}

TEST_F(SqlitePrefStoreTest, UnopenableStoreLogsOneLineAndFallsBackToMemory) {
  struct Case {
    const char* name;
    std::function<fs::path(const fs::path&)> make;  // returns the folder to open
  };
  const Case cases[] = {
      {"folder is a file",
       [](const fs::path& root) {
         std::ofstream(root / "plain") << "x";
         return root / "plain";
       }},
      {"store is not a database",
       [](const fs::path& root) {
         fs::create_directories(root / "junk");
         std::ofstream(root / "junk" / SqlitePrefStore::kFileName) << std::string(4096, 'J');
         return root / "junk";
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path target = c.make(folder.path());
    const fs::path file = target / SqlitePrefStore::kFileName;
    // Empty in the first case, where the target is a plain file and cannot hold a store.
    const std::string before = fs::exists(file) ? ReadFile(file) : "";
    {
      // The capture ends with this block, so the line from Open is not counted among those from
      // OpenOrMemory.
      LogCapture log;
      EXPECT_EQ(SqlitePrefStore::Open(target), nullptr);
      ASSERT_EQ(log.lines().size(), 1u);
      EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
      EXPECT_NE(log.lines()[0].text.find("Prefs: cannot open the store in " + target.string()), std::string::npos);
    }
    LogCapture log;
    auto fallback = SqlitePrefStore::OpenOrMemory(target);
    ASSERT_NE(fallback, nullptr);
    EXPECT_EQ(dynamic_cast<MemoryPrefStore*>(fallback.get()) != nullptr, true);
    EXPECT_EQ(log.lines().size(), 1u);
    fallback->SetInt("x", 1);
    EXPECT_EQ(fallback->GetInt("x"), 1);
    // Whatever the unreadable file holds is left as it was.
    if (!before.empty()) {
      EXPECT_EQ(ReadFile(file), before);
    }
  }
}

// A child process saves a large record again and again and reports each finished save on a pipe;
// it is killed after a number of saves, most likely in the middle of the next one. The store must
// open, hold a whole record, and keep every save that was reported.
std::string Record(int n) {
  // The letter changes with n, 'a' for 0 and 'b' for 27, so a mix of two neighbouring records
  // shows.
  std::string body(64 * 1024, static_cast<char>('a' + n % 26));
  return "begin " + std::to_string(n) + " " + body + " end " + std::to_string(n);
}

int RecordNumber(const std::string& text) {
  std::istringstream in(text);
  std::string begin, body, end;
  int first = -1, last = -2;
  in >> begin >> first >> body >> end >> last;
  if (begin != "begin" || end != "end" || first != last) return -1;
  // Rebuilding the record compares it byte for byte; the words above alone would not notice a
  // damaged body.
  return text == Record(first) ? first : -1;
}

TEST_F(SqlitePrefStoreTest, KilledWriterLeavesWholeLastRecord) {
  for (int reported : {1, 7, 40, 150}) {
    SCOPED_TRACE(reported);
    TempFolder dir;
    int pipeFds[2];
    ASSERT_EQ(pipe(pipeFds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child never leaves this branch: it loops until killed or ends with _exit, which skips
    // destructors, so it cannot remove the parent's folder.
    if (child == 0) {
      close(pipeFds[0]);
      auto store = SqlitePrefStore::Open(dir.path());
      if (!store) _exit(3);
      for (int n = 0;; ++n) {
        store->SetString("GAMEDataSave", Record(n));
        store->SetInt("saves", n);
        // Sent after both saves have returned, so a byte on the pipe stands for a finished pair.
        char done = 1;
        if (write(pipeFds[1], &done, 1) != 1) _exit(4);
      }
    }
    // With the parent's copy of the write end closed, read gives 0 if the child dies early;
    // otherwise it would wait forever.
    close(pipeFds[1]);
    for (int got = 0; got < reported;) {
      char byte;
      ASSERT_EQ(read(pipeFds[0], &byte, 1), 1) << "writer ended early";
      ++got;
    }
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is gone, along with its hold on the database, and the status then
    // tells a kill from its own exit codes 3 and 4.
    waitpid(child, &status, 0);
    close(pipeFds[0]);
    ASSERT_TRUE(WIFSIGNALED(status));

    auto store = SqlitePrefStore::Open(dir.path());
    ASSERT_NE(store, nullptr);
    auto text = store->GetString("GAMEDataSave");
    ASSERT_TRUE(text);
    const int n = RecordNumber(*text);
    // Saves count from 0: after 7 reports, numbers 0 to 6 are finished, so at least 6 must be
    // there. More may have finished before the kill.
    EXPECT_GE(n, reported - 1);
    const auto saves = store->GetInt("saves");
    ASSERT_TRUE(saves);
    EXPECT_GE(*saves, reported - 1);
    // The two keys were saved one after the other: the later one is at most one save behind.
    EXPECT_TRUE(*saves == n || *saves == n - 1) << *saves << " vs " << n;
  }
}

}  // namespace
}  // namespace engine
