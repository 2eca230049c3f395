/*
 * Provides the in-memory preference store, default checked operations built on a store's plain
 * ones, and the process-wide slot that owns the current store. Installing a store or entering or
 * leaving a memory scope swaps the slot and raises the generation. Scopes must end in reverse
 * order, since each puts back the store it took out.
 */
#include "engine/pref_store.h"

#include <algorithm>

namespace engine {

PrefRead PrefStore::ReadText(const std::string& key) {
  PrefRead read;
  if (auto text = GetString(key)) {
    read.status = PrefRead::Text;
    read.text = std::move(*text);
  } else if (HasKey(key)) {
    // The key exists but GetString gave nothing, so it holds another kind; text stays empty here.
    read.status = PrefRead::NotText;
  }
  return read;
}

bool PrefStore::WriteText(const std::string& key, const std::string& value) {
  SetString(key, value);
  // SetString reports no result, so a store whose writes can fail has to override this.
  return true;
}

bool PrefStore::CopyValue(const std::string& from, const std::string& to) {
  PrefRead read = ReadText(from);
  if (read.status == PrefRead::Text) return WriteText(to, read.text);
  return false;
}

PrefRead MemoryPrefStore::ReadText(const std::string& key) {
  PrefRead read;
  Value* v = Find(key);
  if (!v) return read;
  read.status = v->kind == Value::Text ? PrefRead::Text : PrefRead::NotText;
  // Numbers are spelled out for the caller, but the status stays NotText: an Int 7 gives "7" and
  // ok() is false.
  read.text = v->kind == Value::Text ? v->text : v->kind == Value::Int ? std::to_string(v->i) : std::to_string(v->f);
  return read;
}

bool MemoryPrefStore::CopyValue(const std::string& from, const std::string& to) {
  Value* v = Find(from);
  if (!v) return false;
  // Copied by value first, because DeleteKey and push_back may move or destroy the entry v points
  // to. This also makes copying a key onto itself work.
  Value copy = *v;
  DeleteKey(to);
  mValues.push_back({to, copy});
  return true;
}

// The pointer is good only until the next set or delete changes mValues.
MemoryPrefStore::Value* MemoryPrefStore::Find(const std::string& key) {
  for (auto& [k, v] : mValues)
    if (k == key) return &v;
  return nullptr;
}

std::optional<std::string> MemoryPrefStore::GetString(const std::string& key) {
  Value* v = Find(key);
  if (!v || v->kind != Value::Text) return std::nullopt;
  return v->text;
}
std::optional<int64_t> MemoryPrefStore::GetInt(const std::string& key) {
  Value* v = Find(key);
  if (!v || v->kind != Value::Int) return std::nullopt;
  return v->i;
}
std::optional<double> MemoryPrefStore::GetFloat(const std::string& key) {
  Value* v = Find(key);
  // Kinds are not converted: a key set as Int 3 gives nullopt here, and Prefs::GetFloat then
  // returns its default.
  if (!v || v->kind != Value::Float) return std::nullopt;
  return v->f;
}
void MemoryPrefStore::SetString(const std::string& key, const std::string& value) {
  // Deleting before appending keeps one entry per key, whatever kind it held before.
  DeleteKey(key);
  mValues.push_back({key, Value{Value::Text, value}});
}
void MemoryPrefStore::SetInt(const std::string& key, int64_t value) {
  DeleteKey(key);
  Value v{Value::Int, {}};
  v.i = value;
  mValues.push_back({key, v});
}
void MemoryPrefStore::SetFloat(const std::string& key, double value) {
  DeleteKey(key);
  Value v{Value::Float, {}};
  v.f = value;
  mValues.push_back({key, v});
}
bool MemoryPrefStore::HasKey(const std::string& key) { return Find(key) != nullptr; }
void MemoryPrefStore::DeleteKey(const std::string& key) {
  std::erase_if(mValues, [&](const auto& kv) { return kv.first == key; });
}
void MemoryPrefStore::DeleteAll() { mValues.clear(); }
std::vector<std::string> MemoryPrefStore::Keys() {
  std::vector<std::string> keys;
  for (auto& kv : mValues) keys.push_back(kv.first);
  // An overwritten key moves to the end of the list, so sorting makes the result independent of
  // write order.
  std::sort(keys.begin(), keys.end());
  return keys;
}

namespace {
std::unique_ptr<PrefStore>& Slot() {
  static std::unique_ptr<PrefStore> store = std::make_unique<MemoryPrefStore>();
  return store;
}
uint64_t gGeneration = 1;
}  // namespace

PrefStore& Prefs::Current() { return *Slot(); }
void Prefs::Install(std::unique_ptr<PrefStore> store) {
  // Null falls back to an empty memory store, so Current always has something to dereference. The
  // old store is destroyed here, which ends references obtained from Current.
  Slot() = store ? std::move(store) : std::make_unique<MemoryPrefStore>();
  ++gGeneration;
}
uint64_t Prefs::Generation() { return gGeneration; }
std::string Prefs::GetString(const std::string& key, const std::string& def) {
  return Current().GetString(key).value_or(def);
}
int64_t Prefs::GetInt(const std::string& key, int64_t def) { return Current().GetInt(key).value_or(def); }
double Prefs::GetFloat(const std::string& key, double def) { return Current().GetFloat(key).value_or(def); }

ScopedMemoryPrefs::ScopedMemoryPrefs() : mPrevious(std::move(Slot())) {
  Slot() = std::make_unique<MemoryPrefStore>();
  ++gGeneration;
}
ScopedMemoryPrefs::~ScopedMemoryPrefs() {
  Slot() = std::move(mPrevious);
  // Counts up again instead of returning to the old number (1, 2 inside the scope, then 3), so
  // state kept from before the scope also reads as stale.
  ++gGeneration;
}

}  // namespace engine
