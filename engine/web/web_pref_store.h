#pragma once
// The preference store of the browser build: the page's localStorage, one entry per key under
// "paddy/". Every Set is one synchronous write of one entry, and the game keeps its whole record
// under one key, so a reload or a closed tab at any moment finds either the record before the
// action or the one after it, never a mix. The value's kind rides in its first character
// ("s" text, "i" integer, "f" float) so reads by the wrong kind answer nothing, as on the desktop.
#include <memory>

#include "engine/pref_store.h"

namespace engine {

class WebPrefStore : public PrefStore {
 public:
  static constexpr const char* kPrefix = "paddy/";
  // The store, or null (logged) when the page has no usable localStorage (storage switched off).
  static std::unique_ptr<WebPrefStore> Open();

  // A refused write (storage full or switched off) answers false, never "kept".
  PrefRead ReadText(const std::string& key) override;
  bool WriteText(const std::string& key, const std::string& value) override;
  bool CopyValue(const std::string& from, const std::string& to) override;
  std::string Where() const override { return "the browser's storage of this page"; }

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
  WebPrefStore() = default;
  std::optional<std::string> Raw(const std::string& key, char kind);
  std::optional<std::string> Stored(const std::string& key);  // with its kind letter
  bool Write(const std::string& key, const std::string& value);
};

}  // namespace engine
