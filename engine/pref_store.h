#pragma once
// The persistent key-value preference store: texts, integers and floats by key.
// `Prefs` is the process-wide current store the game reads and writes; the app installs the
// SQLite store of the data folder, unit tests an in-memory one.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace engine {

// One value read as text, telling an absent key from a value of another kind and from a failed read:
// only an absent key may be taken as "nothing stored".
struct PrefRead {
  enum Status { Absent, Text, NotText, Failed };
  Status status = Absent;
  std::string text;   // Text: the value; NotText: the value's bytes as the store holds them
  std::string error;  // Failed: what the store said
  bool ok() const { return status == Absent || status == Text; }
};

class PrefStore {
 public:
  virtual ~PrefStore() = default;
  // The checked forms the save code uses. The defaults build on the plain operations below, for a
  // store that cannot fail.
  virtual PrefRead ReadText(const std::string& key);
  // True once the value is stored.
  virtual bool WriteText(const std::string& key, const std::string& value);
  // Copies the value under `from`, whatever its kind, to `to`; true once the copy is stored.
  virtual bool CopyValue(const std::string& from, const std::string& to);
  // Moves what a journal holds into the main file (quit, pause, every so many writes).
  virtual bool Checkpoint() { return true; }
  // Where the values live, for messages: the file, or "memory".
  virtual std::string Where() const { return "memory"; }

  virtual std::optional<std::string> GetString(const std::string& key) = 0;
  virtual std::optional<int64_t> GetInt(const std::string& key) = 0;
  virtual std::optional<double> GetFloat(const std::string& key) = 0;
  virtual void SetString(const std::string& key, const std::string& value) = 0;
  virtual void SetInt(const std::string& key, int64_t value) = 0;
  virtual void SetFloat(const std::string& key, double value) = 0;
  virtual bool HasKey(const std::string& key) = 0;
  virtual void DeleteKey(const std::string& key) = 0;
  virtual void DeleteAll() = 0;
  virtual std::vector<std::string> Keys() = 0;
};

// Keeps everything in memory: unit tests, and the fallback when no data folder can be opened.
class MemoryPrefStore : public PrefStore {
 public:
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
  bool CopyValue(const std::string& from, const std::string& to) override;

 private:
  struct Value {
    enum Kind { Text, Int, Float } kind;
    std::string text;
    int64_t i = 0;
    double f = 0;
  };
  std::vector<std::pair<std::string, Value>> mValues;
  Value* Find(const std::string& key);
};

// The current store. Defaults to a MemoryPrefStore until the app installs another.
class Prefs {
 public:
  static PrefStore& Current();
  static void Install(std::unique_ptr<PrefStore> store);
  // Changes whenever another store becomes current (state kept about a store can tell it is stale).
  static uint64_t Generation();

  // Typed reads with defaults, as the game uses them.
  static std::string GetString(const std::string& key, const std::string& def = "");
  static int64_t GetInt(const std::string& key, int64_t def = 0);
  static double GetFloat(const std::string& key, double def = 0);
  static void SetString(const std::string& key, const std::string& value) { Current().SetString(key, value); }
  static void SetInt(const std::string& key, int64_t value) { Current().SetInt(key, value); }
  static void SetFloat(const std::string& key, double value) { Current().SetFloat(key, value); }
  static bool HasKey(const std::string& key) { return Current().HasKey(key); }
  static void DeleteKey(const std::string& key) { Current().DeleteKey(key); }
  static void DeleteAll() { Current().DeleteAll(); }
};

// Installs a fresh in-memory store for the life of a test scope and puts the previous one back.
class ScopedMemoryPrefs {
 public:
  ScopedMemoryPrefs();
  ~ScopedMemoryPrefs();
  ScopedMemoryPrefs(const ScopedMemoryPrefs&) = delete;
  ScopedMemoryPrefs& operator=(const ScopedMemoryPrefs&) = delete;

 private:
  std::unique_ptr<PrefStore> mPrevious;
};

}  // namespace engine
