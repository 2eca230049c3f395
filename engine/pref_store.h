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

class PrefStore {
 public:
  virtual ~PrefStore() = default;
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
