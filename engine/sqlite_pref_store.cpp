/*
 * Keeps preferences as rows of one SQLite table, behind a single connection and a fixed set of
 * prepared statements. TryOpen builds a store step by step, and Open and OpenOrMemory differ only
 * in what they do when it fails. After that, each operation takes a StatementUse guard, binds what
 * the statement needs, steps it, and reads or logs before the guard resets it. A failure at that
 * stage is only logged, so the caller gets no error back.
 */
#include "engine/sqlite_pref_store.h"

#include <sqlite3.h>

#include <system_error>

#include "engine/log.h"

namespace engine {
namespace {
// A value column without a declared type keeps each value's own kind: text, integer or real.
constexpr const char* kSchema = "CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value)";

// Resets a prepared statement when the scope ends, so the next use starts clean and no read
// transaction stays open between calls.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* stmt) : mStmt(stmt) {}
  ~StatementUse() {
    // Reset reports the last step's error again; the result is dropped because the caller has
    // already logged it. Reset alone keeps the bound values, hence the second call.
    sqlite3_reset(mStmt);
    sqlite3_clear_bindings(mStmt);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* mStmt;
};

// The key is parameter 1 in every statement that takes one. The length is passed, so a key with a
// zero byte inside is bound whole, and SQLITE_TRANSIENT makes SQLite take its own copy.
void BindKey(sqlite3_stmt* stmt, const std::string& key) {
  sqlite3_bind_text(stmt, 1, key.data(), static_cast<int>(key.size()), SQLITE_TRANSIENT);
}

bool Exec(sqlite3* db, const char* sql, std::string& error) {
  char* message = nullptr;
  if (sqlite3_exec(db, sql, nullptr, nullptr, &message) == SQLITE_OK) return true;
  error = message ? message : sqlite3_errmsg(db);
  sqlite3_free(message);
  return false;
}

// PRAGMA journal_mode answers with the mode it ended in; WAL can be refused (some file systems).
bool UseWal(sqlite3* db, std::string& error) {
  sqlite3_stmt* stmt = nullptr;
  if (sqlite3_prepare_v2(db, "PRAGMA journal_mode=WAL", -1, &stmt, nullptr) != SQLITE_OK) {
    error = sqlite3_errmsg(db);
    return false;
  }
  bool wal = false;
  if (sqlite3_step(stmt) == SQLITE_ROW) {
    const unsigned char* mode = sqlite3_column_text(stmt, 0);
    wal = mode && std::string(reinterpret_cast<const char*>(mode)) == "wal";
    if (!wal) error = std::string("journal mode stays ") + (mode ? reinterpret_cast<const char*>(mode) : "?");
  } else {
    error = sqlite3_errmsg(db);
  }
  sqlite3_finalize(stmt);
  return wal;
}
}  // namespace

SqlitePrefStore::SqlitePrefStore(sqlite3* db, std::filesystem::path file) : mDb(db), mFile(std::move(file)) {}

SqlitePrefStore::~SqlitePrefStore() {
  // Statements go before the connection: sqlite3_close refuses to close while one is left. Slots
  // that Prepare never filled are null, which sqlite3_finalize accepts.
  for (sqlite3_stmt* s : {mStmt.get, mStmt.put, mStmt.has, mStmt.remove, mStmt.removeAll, mStmt.keys})
    sqlite3_finalize(s);
  sqlite3_close(mDb);
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::TryOpen(const std::filesystem::path& folder, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  if (ec) {
    error = "cannot create the folder: " + ec.message();
    return nullptr;
  }
  const std::filesystem::path file = folder / kFileName;
  sqlite3* db = nullptr;
  const int rc = sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    error = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    // A failed open can still hand back a connection that must be closed, after its message is
    // copied.
    sqlite3_close(db);
    return nullptr;
  }
  // From here the store owns db, so every early return below closes it through the destructor.
  std::unique_ptr<SqlitePrefStore> store(new SqlitePrefStore(db, file));
  // Another process on the same folder (a second driver run) may hold the write lock for a moment.
  sqlite3_busy_timeout(db, 5000);
  // The schema comes first: a file that is not a database fails here, before WAL could touch it.
  if (!Exec(db, kSchema, error) || !UseWal(db, error) || !Exec(db, "PRAGMA synchronous=NORMAL", error) ||
      !store->Prepare(error))
    return nullptr;
  return store;
}

std::unique_ptr<SqlitePrefStore> SqlitePrefStore::Open(const std::filesystem::path& folder) {
  std::string error;
  auto store = TryOpen(folder, error);
  if (!store) Log::Error("Prefs: cannot open the store in " + folder.string() + ": " + error);
  return store;
}

std::unique_ptr<PrefStore> SqlitePrefStore::OpenOrMemory(const std::filesystem::path& folder) {
  std::string error;
  // Calls TryOpen rather than Open so that a failure is logged once, with the fallback named.
  if (auto store = TryOpen(folder, error)) return store;
  // The file is left as it is: whatever it holds may still be a player's progress.
  Log::Error("Prefs: cannot open the store in " + folder.string() + ": " + error +
             "; progress is kept in memory only and lost at exit");
  return std::make_unique<MemoryPrefStore>();
}

// Needs the prefs table to exist, since SQLite checks the names while preparing. It stops at the
// first failure; the slots filled so far are released by the destructor.
bool SqlitePrefStore::Prepare(std::string& error) {
  const std::pair<sqlite3_stmt**, const char*> statements[] = {
      {&mStmt.get, "SELECT value FROM prefs WHERE key = ?1"},
      {&mStmt.put, "INSERT INTO prefs (key, value) VALUES (?1, ?2) ON CONFLICT(key) DO UPDATE SET value = ?2"},
      {&mStmt.has, "SELECT 1 FROM prefs WHERE key = ?1"},
      {&mStmt.remove, "DELETE FROM prefs WHERE key = ?1"},
      {&mStmt.removeAll, "DELETE FROM prefs"},
      {&mStmt.keys, "SELECT key FROM prefs ORDER BY key"},
  };
  for (const auto& [slot, sql] : statements) {
    if (sqlite3_prepare_v3(mDb, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr) != SQLITE_OK) {
      error = sqlite3_errmsg(mDb);
      return false;
    }
  }
  return true;
}

// sqlite3_errmsg describes the latest call on the connection, so this must run before any other
// SQLite call, the guard's reset included.
void SqlitePrefStore::LogFailure(const char* what, const std::string& key) {
  Log::Error(std::string("Prefs: ") + what + " \"" + key + "\" failed in " + mFile.string() + ": " +
             sqlite3_errmsg(mDb));
}

// Leaves the statement on its row so the caller can read the column, which is why the caller must
// hold a StatementUse. SQLite's type codes start at 1, so 0 is free to mean no row or a failed
// read.
int SqlitePrefStore::StepGet(const std::string& key) {
  BindKey(mStmt.get, key);
  const int rc = sqlite3_step(mStmt.get);
  if (rc == SQLITE_ROW) return sqlite3_column_type(mStmt.get, 0);
  if (rc != SQLITE_DONE) LogFailure("reading", key);
  return 0;
}

// Getters do not convert: after SetInt("a", 3), GetString("a") and GetFloat("a") both give
// nullopt.
std::optional<std::string> SqlitePrefStore::GetString(const std::string& key) {
  StatementUse use(mStmt.get);
  if (StepGet(key) != SQLITE_TEXT) return std::nullopt;
  const auto* text = static_cast<const char*>(sqlite3_column_blob(mStmt.get, 0));
  const int size = sqlite3_column_bytes(mStmt.get, 0);
  // The copy is made before the guard resets the statement and ends the life of text. The type is
  // already known to be text, so a null pointer here is taken as an empty value.
  return text ? std::string(text, static_cast<size_t>(size)) : std::string();
}

std::optional<int64_t> SqlitePrefStore::GetInt(const std::string& key) {
  StatementUse use(mStmt.get);
  if (StepGet(key) != SQLITE_INTEGER) return std::nullopt;
  return sqlite3_column_int64(mStmt.get, 0);
}

std::optional<double> SqlitePrefStore::GetFloat(const std::string& key) {
  StatementUse use(mStmt.get);
  if (StepGet(key) != SQLITE_FLOAT) return std::nullopt;
  return sqlite3_column_double(mStmt.get, 0);
}

void SqlitePrefStore::RunWrite(sqlite3_stmt* stmt, const std::string& key, const char* what) {
  // Outside an explicit transaction every statement is its own transaction: the write is whole
  // or absent.
  if (sqlite3_step(stmt) != SQLITE_DONE) LogFailure(what, key);
}

void SqlitePrefStore::SetString(const std::string& key, const std::string& value) {
  StatementUse use(mStmt.put);
  BindKey(mStmt.put, key);
  sqlite3_bind_text(mStmt.put, 2, value.data(), static_cast<int>(value.size()), SQLITE_TRANSIENT);
  RunWrite(mStmt.put, key, "saving");
}

void SqlitePrefStore::SetInt(const std::string& key, int64_t value) {
  StatementUse use(mStmt.put);
  BindKey(mStmt.put, key);
  sqlite3_bind_int64(mStmt.put, 2, value);
  RunWrite(mStmt.put, key, "saving");
}

void SqlitePrefStore::SetFloat(const std::string& key, double value) {
  StatementUse use(mStmt.put);
  BindKey(mStmt.put, key);
  sqlite3_bind_double(mStmt.put, 2, value);
  RunWrite(mStmt.put, key, "saving");
}

// A row of any kind counts, and a failed read is logged and answers false.
bool SqlitePrefStore::HasKey(const std::string& key) {
  StatementUse use(mStmt.has);
  BindKey(mStmt.has, key);
  const int rc = sqlite3_step(mStmt.has);
  if (rc != SQLITE_ROW && rc != SQLITE_DONE) LogFailure("reading", key);
  return rc == SQLITE_ROW;
}

// Deleting a key that is absent also ends in SQLITE_DONE, so nothing is logged.
void SqlitePrefStore::DeleteKey(const std::string& key) {
  StatementUse use(mStmt.remove);
  BindKey(mStmt.remove, key);
  RunWrite(mStmt.remove, key, "deleting");
}

void SqlitePrefStore::DeleteAll() {
  StatementUse use(mStmt.removeAll);
  RunWrite(mStmt.removeAll, "*", "deleting");
}

std::vector<std::string> SqlitePrefStore::Keys() {
  StatementUse use(mStmt.keys);
  std::vector<std::string> keys;
  int rc;
  while ((rc = sqlite3_step(mStmt.keys)) == SQLITE_ROW) {
    const auto* text = static_cast<const char*>(sqlite3_column_blob(mStmt.keys, 0));
    keys.emplace_back(text ? text : "", static_cast<size_t>(sqlite3_column_bytes(mStmt.keys, 0)));
  }
  // A failure midway is logged, and the keys read until then are returned.
  if (rc != SQLITE_DONE) LogFailure("listing", "*");
  return keys;
}

}  // namespace engine
