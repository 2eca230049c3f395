#pragma once
// The preference store on disk: one SQLite file in the data folder, in WAL mode with
// synchronous=NORMAL and one transaction per write, so a process killed at any moment loses at
// most the write under way and leaves a store that opens. The journal is kept small: it is moved
// into the main file at every kCheckpointEvery-th write, on pause and when the store closes.
// A file that fails its integrity check at opening, or that can only be read, is refused: the
// game must never play (and save) over a farm it could not read.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/pref_store.h"

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class SqlitePrefStore : public PrefStore {
 public:
  // The file the store keeps in its folder.
  static constexpr const char* kFileName = "prefs.sqlite3";
  static constexpr int kCheckpointEvery = 64;
  // Bytes of journal kept after a checkpoint; beyond it the journal file is cut back.
  static constexpr int64_t kJournalSizeLimit = 64 * 1024;

  // Opens (or creates) the store in `folder`, creating the folder when it does not exist.
  // nullptr, with one log line saying why, when it cannot: the caller decides the fallback.
  static std::unique_ptr<SqlitePrefStore> Open(const std::filesystem::path& folder, std::string* why = nullptr);
  // The store of `folder`, or an in-memory one (one log line says that nothing will be kept).
  static std::unique_ptr<PrefStore> OpenOrMemory(const std::filesystem::path& folder);

  ~SqlitePrefStore() override;
  SqlitePrefStore(const SqlitePrefStore&) = delete;
  SqlitePrefStore& operator=(const SqlitePrefStore&) = delete;

  std::optional<std::string> GetString(const std::string& key) override;
  std::optional<int64_t> GetInt(const std::string& key) override;
  std::optional<double> GetFloat(const std::string& key) override;
  void SetString(const std::string& key, const std::string& value) override;
  void SetInt(const std::string& key, int64_t value) override;
  void SetFloat(const std::string& key, double value) override;
  bool HasKey(const std::string& key) override;
  void DeleteKey(const std::string& key) override;
  void DeleteAll() override;
  std::vector<std::string> Keys() override;
  PrefRead ReadText(const std::string& key) override;
  bool WriteText(const std::string& key, const std::string& value) override;
  bool CopyValue(const std::string& from, const std::string& to) override;
  bool Checkpoint() override;
  std::string Where() const override { return mFile.string(); }

  const std::filesystem::path& file() const { return mFile; }

 private:
  // Prepared once, reset after every use; values are always bound, never written into SQL.
  struct Statements {
    sqlite3_stmt* get = nullptr;
    sqlite3_stmt* put = nullptr;
    sqlite3_stmt* has = nullptr;
    sqlite3_stmt* remove = nullptr;
    sqlite3_stmt* removeAll = nullptr;
    sqlite3_stmt* keys = nullptr;
    sqlite3_stmt* copy = nullptr;
  };

  SqlitePrefStore(sqlite3* db, std::filesystem::path file);
  static std::unique_ptr<SqlitePrefStore> TryOpen(const std::filesystem::path& folder, std::string& error);
  bool Prepare(std::string& error);
  // Runs one bound write statement (its own transaction); logs a failure with the key.
  bool RunWrite(sqlite3_stmt* stmt, const std::string& key, const char* what);
  // Steps the get statement for key: the column type of the row, or 0 when there is none.
  int StepGet(const std::string& key);
  void LogFailure(const char* what, const std::string& key);

  sqlite3* mDb = nullptr;
  std::filesystem::path mFile;
  Statements mStmt;
  int mWritesSinceCheckpoint = 0;
};

}  // namespace engine
