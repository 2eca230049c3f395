/*
 * Guards stored records on their way in and out of the preference store, with strict JSON value
 * readers, capped log texts and rules for when a slot may be written. Load passes what it read to
 * Report, which copies a damaged value aside through KeepAside or, if that fails, enters the slot
 * in mHeld. SaveText checks mHeld and retries the copy before it writes, then uses mLastBackup to
 * space out backups. Both maps belong to one store, so SyncStore has to run before they are used.
 */
#include "game/core/save_manager.h"

#include <algorithm>
#include <limits>

#include "engine/clock.h"
#include "engine/pref_store.h"
#include "engine/time.h"

namespace record_json {
namespace {
// Takes an integer only if it fits the target: 3000000000 is refused for int32_t and taken for
// int64_t. On false, out is untouched and the record keeps its default.
template <class I>
bool ReadInteger(const Json& j, I& out) {
  // Unsigned comes first because the library's is_number_integer is also true for unsigned values,
  // and reading one above the int64_t maximum as signed would change its value.
  if (j.is_number_unsigned()) {
    auto v = j.get<uint64_t>();
    if (v > static_cast<uint64_t>(std::numeric_limits<I>::max())) return false;
    out = static_cast<I>(v);
    return true;
  }
  if (j.is_number_integer()) {
    auto v = j.get<int64_t>();
    if (v < std::numeric_limits<I>::min() || v > std::numeric_limits<I>::max()) return false;
    out = static_cast<I>(v);
    return true;
  }
  return false;  // fractions, texts and the like would change the value: keep the default
}
}  // namespace

bool ReadValue(const Json& j, bool& out) {
  if (!j.is_boolean()) return false;
  out = j.get<bool>();
  return true;
}
bool ReadValue(const Json& j, int32_t& out) { return ReadInteger(j, out); }
bool ReadValue(const Json& j, int64_t& out) { return ReadInteger(j, out); }
bool ReadValue(const Json& j, double& out) {
  if (!j.is_number()) return false;
  out = j.get<double>();
  return true;
}
bool ReadValue(const Json& j, float& out) {
  if (!j.is_number()) return false;
  out = static_cast<float>(j.get<double>());
  return true;
}
bool ReadValue(const Json& j, std::string& out) {
  if (!j.is_string()) return false;
  out = j.get<std::string>();
  return true;
}

namespace {
// Deepest nesting of arrays and objects, counted outside strings, stopping at `limit` + 1.
int Depth(const std::string& text, int limit) {
  int depth = 0, deepest = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Steps over the escaped character, so an escaped quote does not end the string and brackets
      // after it are not counted.
      if (c == '\\')
        ++i;
      else if (c == '"')
        inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '[' || c == '{') {
      deepest = std::max(deepest, ++depth);
      if (deepest > limit) return deepest;
    } else if (c == ']' || c == '}') {
      --depth;
    }
  }
  return deepest;
}
constexpr size_t kCap = SaveManager::kLogCap;
}  // namespace

std::string Cap(const std::string& text) {
  if (text.size() <= kCap) return text;
  // The byte at cut is the first one dropped; if it continues a character, cutting there would
  // split it. With a three-byte character at bytes 599 to 601, cut moves from 600 to 599.
  size_t cut = kCap;
  // Back to the start of a UTF-8 character.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return text.substr(0, cut) + "... (" + std::to_string(text.size()) + " bytes)";
}

std::string CappedDump(const Json& j) {
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s.size() > kCap) return "\"" + Cap(s);
  }
  if ((j.is_array() || j.is_object()) && j.size() > 64)
    return std::string(j.is_array() ? "an array of " : "an object of ") + std::to_string(j.size()) + " members";
  return Cap(j.dump());
}

bool ParseObject(const std::string& text, Json& out, std::string& error) {
  if (Depth(text, SaveManager::kMaxDepth) > SaveManager::kMaxDepth) {
    error = "nested deeper than " + std::to_string(SaveManager::kMaxDepth) + " levels";
    return false;
  }
  try {
    out = Json::parse(text);
  } catch (const Json::exception& e) {
    error = e.what();
    return false;
  }
  if (!out.is_object()) {
    error = std::string("not a JSON object but ") + out.type_name();
    return false;
  }
  return true;
}
}  // namespace record_json

std::string SaveManager::ReadSlot(const std::string& slot) { return engine::Prefs::GetString(slot); }

void SaveManager::SyncStore() {
  const uint64_t generation = engine::Prefs::Generation();
  if (generation == mStoreGeneration) return;
  mStoreGeneration = generation;
  mHeld.clear();
  // Without a time, the next save of a slot starts a new interval instead of comparing with the
  // old store's.
  mLastBackup.clear();
}

bool SaveManager::IsHeldBack(const std::string& slot) {
  SyncStore();
  return mHeld.count(slot) != 0;
}

void SaveManager::HoldBack(const std::string& slot, const std::string& why) {
  engine::Log::Error("SaveManager " + slot + " cannot be read (" + why + ") from " +
                     engine::Prefs::Current().Where() + ": nothing will be saved over it");
  Pending& pending = mHeld[slot];
  // Stays set until SyncStore sees another store, so later saves of the slot are refused without
  // trying a copy.
  pending.readFailed = true;
}

bool SaveManager::SaveText(const std::string& slot, const std::string& text) {
  SyncStore();
  if (auto held = mHeld.find(slot); held != mHeld.end()) {
    // The old value goes aside first; until it is stored nothing may replace it.
    if (held->second.readFailed || KeepAside(slot, held->second.value).empty()) {
      if (!held->second.told) engine::Log::Warning("SaveManager " + slot + ": not saved, the stored value is held back");
      held->second.told = true;
      return false;
    }
    engine::Log::Info("SaveManager " + slot + ": the held-back value is kept aside now");
    mHeld.erase(held);
  }
  if (!engine::Prefs::Current().WriteText(slot, text)) return false;
  const double now = engine::Time::realtimeSinceStartup;
  auto last = mLastBackup.find(slot);
  if (last == mLastBackup.end()) {
    mLastBackup[slot] = now;  // a slot that was loaded backed up at the start; a new one from here
  } else if (now < last->second) {
    last->second = now;  // the frame clock started again (a new world in the same process)
  } else if (now - last->second >= SaveBackups::kPlayInterval) {
    // With the last time at 100 s, a save at 699 s takes no backup and one at 700 s does.
    last->second = now;
    SaveBackups::TakeIfNew(slot, text);
  }
  return true;
}

// Load calls this after a read without problems; setting the time here makes the first backup
// during play due one full interval later.
void SaveManager::BackUpAtStart(const std::string& slot, const std::string& text) {
  SaveBackups::TakeIfNew(slot, text);
  mLastBackup[slot] = engine::Time::realtimeSinceStartup;
}

std::string SaveManager::KeepSlotAside(const std::string& slot) {
  SyncStore();
  engine::PrefRead read = engine::Prefs::Current().ReadText(slot);
  // An absent slot also returns empty, but adds no hold, as there is nothing to lose.
  if (read.status == engine::PrefRead::Absent) return {};
  std::string where = KeepAside(slot, read);
  if (where.empty()) mHeld[slot].value = read;
  return where;
}

bool SaveManager::Report(const std::string& slot, const engine::PrefRead& read,
                         const record_json::ReadReport& report, bool keepAside) {
  for (const std::string& name : report.missing)
    engine::Log::Info("SaveManager " + slot + ": member " + name + " missing, default kept");
  // Missing members alone are no problem: such a text loads as whole and no copy is made, so a
  // record type that gains a field still reads older saves.
  if (report.isRecord && report.problems.empty()) return true;
  std::string where;
  bool kept = true;
  if (keepAside) {
    SyncStore();
    where = KeepAside(slot, read);
    kept = !where.empty();
    if (kept) {
      where = ", text kept under " + where;
    } else {
      // The original stays untouched under its slot until its copy is written.
      mHeld[slot].value = read;
      where = ", the text could NOT be kept aside: nothing is saved over it until it can be";
    }
  }
  if (!report.isRecord) {
    engine::Log::Error("SaveManager " + slot + " unreadable (" + record_json::Cap(report.error) + "), defaults kept" +
                       where);
    return kept;
  }
  for (const std::string& problem : report.problems)
    engine::Log::Warning("SaveManager " + slot + ": cannot take " + problem + ", default kept" + where);
  return kept;
}

// For a value that is not text, CopyValue takes what the slot holds now, not what read carries, so
// the copy has to succeed before the slot is written.
std::string SaveManager::KeepAside(const std::string& slot, const engine::PrefRead& read) {
  // An earlier unreadable text stays where it is: the new one takes the next free number.
  engine::PrefStore& store = engine::Prefs::Current();
  const std::string base = UnreadableKey(slot);
  // If the base key holds another text, the copy goes to the key ending in ".2". A later start
  // with the same bad text finds that copy and returns its key, so restarts do not pile up
  // duplicates.
  for (int n = 1;; ++n) {
    std::string key = n == 1 ? base : base + "." + std::to_string(n);
    const engine::PrefRead held = store.ReadText(key);
    // A key that cannot be read may hold an earlier copy, so the search gives up instead of
    // writing there.
    if (held.status == engine::PrefRead::Failed) return {};
    if (held.status == read.status && held.text == read.text) return key;
    if (held.status != engine::PrefRead::Absent) continue;
    // A value of another kind is copied as it is (a blob stays a blob); a text is written anew.
    const bool stored = read.status == engine::PrefRead::Text ? store.WriteText(key, read.text)
                                                              : store.CopyValue(slot, key);
    if (!stored) {
      engine::Log::Error("SaveManager " + slot + ": could not keep the stored value aside under " + key);
      return {};
    }
    return key;
  }
}

void SaveManager::DeleteAll() { engine::Prefs::DeleteAll(); }

void SaveManager::Init() { engine::Prefs::DeleteAll(); }

int64_t SaveManager::GetTimeStamp() {
  // Whole-integer arithmetic: tick counts since 1970 have more digits than a double holds exactly.
  constexpr int64_t kTicksPerMs = 10'000;
  int64_t ticks = engine::Clock::LocalTicks() - engine::Clock::kUnixEpochTicks;
  int64_t ms = ticks / kTicksPerMs;
  int64_t rest = ticks % kTicksPerMs;
  // Division truncates toward zero, so times before 1970 need this step to round down first:
  // -15000 ticks give -1 and -5000, which become -2 and 5000.
  if (rest < 0) {
    rest += kTicksPerMs;
    --ms;
  }
  // 25000 ticks are 2.5 ms and give 2; 35000 are 3.5 ms and give 4.
  if (rest > kTicksPerMs / 2 || (rest == kTicksPerMs / 2 && ms % 2 != 0)) ++ms;
  return ms;
}

// Negative when the local wall clock was set back to before the stamp.
int64_t SaveManager::GetTimeStampOffsetNow(int64_t timeStamp) { return GetTimeStamp() - timeStamp; }
