#pragma once
// Typed records kept as JSON texts in the preference store, one text per slot. A slot is the
// caller's key followed by the record's full type name ("GAME" + DataSave = "GAMEDataSave"), so
// one key holds one record of each type. The stored text is one JSON object on one line, members
// in the record's field order, 64-bit stamps in full digits: it is the game's save format.
//
// Reading is forgiving but never loses a player's data: members a text lacks keep the record's
// defaults; a value that is not a record (or not text at all), or has a member that cannot be taken
// (wrong type, wrong array length, unknown name), is logged and copied aside under
// "<slot>.unreadable" before anything can write over the slot, and the slot is not written until
// that copy is stored. A value the store cannot read at all is never written over.
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "game/core/save_backups.h"
#include "game/core/serialize_tool.h"
#include "game/util/singleton.h"

// Turns records into the stored JSON form and back, field by field.
namespace record_json {
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

struct ReadReport {
  bool isRecord = false;              // the text was a JSON object: a record came out
  std::string error;                  // why not, when it was not
  std::vector<std::string> problems;  // members that could not be taken (their defaults were kept)
  std::vector<std::string> missing;   // members the text lacks (their defaults were kept)
};

bool ReadValue(const Json& j, bool& out);
bool ReadValue(const Json& j, int32_t& out);
bool ReadValue(const Json& j, int64_t& out);
bool ReadValue(const Json& j, double& out);
bool ReadValue(const Json& j, float& out);
bool ReadValue(const Json& j, std::string& out);

template <class E, std::size_t N>
bool ReadValue(const Json& j, std::array<E, N>& out) {
  if (!j.is_array() || j.size() != N) return false;
  std::array<E, N> values = out;
  for (std::size_t i = 0; i < N; ++i)
    if (!ReadValue(j[i], values[i])) return false;
  out = values;
  return true;
}

template <class E>
bool ReadValue(const Json& j, std::vector<E>& out) {
  if (!j.is_array()) return false;
  std::vector<E> values(j.size());
  for (std::size_t i = 0; i < j.size(); ++i)
    if (!ReadValue(j[i], values[i])) return false;
  out = std::move(values);
  return true;
}

// False, with the reason in `error`, unless the text is one JSON object nested at most
// SaveManager::kMaxDepth levels.
bool ParseObject(const std::string& text, Json& out, std::string& error);
// At most a few hundred bytes of a text, cut at a character boundary, with its full length.
std::string Cap(const std::string& text);
// A member's text for a log line, at most a few hundred bytes however large the member.
std::string CappedDump(const Json& j);

// Integers and flags are written here directly (a save happens several times a harvest); texts
// and fractions go through the JSON library so that escaping and number forms stay its own.
inline void AppendValue(std::string& out, bool value) { out += value ? "true" : "false"; }
template <std::integral I>
  requires(!std::same_as<I, bool>)
void AppendValue(std::string& out, I value) {
  char digits[24];
  out.append(digits, std::to_chars(digits, digits + sizeof digits, value).ptr);
}
template <class V>
  requires std::floating_point<V> || std::same_as<V, std::string>
void AppendValue(std::string& out, const V& value) {
  out += OrderedJson(value).dump();
}
template <class Range>
void AppendArray(std::string& out, const Range& values) {
  out += '[';
  bool first = true;
  for (const auto& value : values) {
    if (!first) out += ',';
    first = false;
    AppendValue(out, value);
  }
  out += ']';
}
template <class E, std::size_t N>
void AppendValue(std::string& out, const std::array<E, N>& values) {
  AppendArray(out, values);
}
template <class E>
void AppendValue(std::string& out, const std::vector<E>& values) {
  AppendArray(out, values);
}

// One object on one line, members in field order, no white space. Field names are plain
// identifiers, so they need no escaping.
template <SerializableRecord T>
std::string Write(const T& data) {
  std::string out;
  out.reserve(512);
  out += '{';
  bool first = true;
  ForEachField<T>([&](const auto& field) {
    if (!first) out += ',';
    first = false;
    out += '"';
    out += field.name;
    out += "\":";
    AppendValue(out, data.*(field.member));
  });
  out += '}';
  return out;
}

// Fills `record` (which should hold the defaults) from the members of `text` that can be taken.
template <SerializableRecord T>
ReadReport Read(const std::string& text, T& record) {
  ReadReport report;
  Json j;
  if (!ParseObject(text, j, report.error)) return report;
  report.isRecord = true;
  std::size_t known = 0;
  ForEachField<T>([&](const auto& field) {
    auto it = j.find(field.name);
    if (it == j.end()) {
      report.missing.emplace_back(field.name);
      return;
    }
    ++known;
    if (!ReadValue(*it, record.*(field.member)))
      report.problems.push_back(std::string(field.name) + " = " + CappedDump(*it));
  });
  if (known < j.size()) {
    for (const auto& item : j.items()) {
      const std::string& name = item.key();  // no structured binding: clang 14 cannot capture one
      const Json& value = item.value();
      bool listed = false;
      ForEachField<T>([&](const auto& field) { listed = listed || name == field.name; });
      if (!listed) report.problems.push_back("unknown member " + Cap(name) + " = " + CappedDump(value));
    }
  }
  return report;
}
}  // namespace record_json

// What a Load found. Only NoSave means nothing was stored; every other case leaves the stored
// value where it was or kept aside.
struct LoadResult {
  enum Outcome {
    NoSave,      // the slot is absent or empty: the caller's record stays
    Loaded,      // every member taken
    Partial,     // a record, some members at their defaults (the text kept aside)
    FromBackup,  // the text gave no record: the newest backup that does was taken (text kept aside)
    FromBytes,   // the value was not text (a blob) but its bytes are a whole record: taken (value kept aside)
    Unreadable,  // no record and no backup: the caller's record stays (text kept aside)
    ReadFailed,  // the store could not read the slot: nothing will be written to it
  };
  Outcome outcome = NoSave;
  std::string backupTime;  // FromBackup: when that backup was taken (local wall clock)
  bool heldBack = false;   // the text could not be kept aside: the slot is not written until it is
};

class SaveManager : public KivUtils::Singleton<SaveManager> {
 public:
  // Deeper texts are refused as unreadable: the record is two levels deep, and a text nested a
  // hundred thousand levels would take the JSON code's stack.
  static constexpr int kMaxDepth = 32;
  // Log lines carry at most this much of a stored text or member.
  static constexpr size_t kLogCap = 600;

  SaveManager() = default;

  template <SerializableRecord T>
  static std::string SlotKey(const std::string& key) {
    return key + FullTypeName<T>();
  }
  // Where a stored text that could not be read in full is kept aside (a numbered key follows when
  // that one already holds another text).
  static std::string UnreadableKey(const std::string& slotKey) { return slotKey + ".unreadable"; }

  // False (logged) when the text is not stored: the store failed, or the slot is held back because
  // what it holds could not be read or kept aside yet.
  template <SerializableRecord T>
  bool Save(const std::string& key, const T& data) {
    return SaveText(SlotKey<T>(key), SaveAsJson(data));
  }

  // Replaces data only when the stored text (or, failing that, a backup) yields a record; an
  // absent slot leaves it as it was.
  template <SerializableRecord T>
  LoadResult Load(const std::string& key, T& data) {
    const std::string slot = SlotKey<T>(key);
    SyncStore();
    const engine::PrefRead read = engine::Prefs::Current().ReadText(slot);
    engine::Log::Info("LOAD JSON:" + key + FullTypeName<T>() + ":" + Capped(read.text));
    LoadResult result;
    if (read.status == engine::PrefRead::Failed) {
      HoldBack(slot, read.error);
      result.outcome = LoadResult::ReadFailed;
      return result;
    }
    if (read.status == engine::PrefRead::Absent || (read.status == engine::PrefRead::Text && read.text.empty()))
      return result;
    T record{};
    record_json::ReadReport report;
    if (read.status == engine::PrefRead::NotText)
      report.error = "the stored value is not text";
    else
      report = record_json::Read(read.text, record);
    result.heldBack = !Report(slot, read, report, true);
    if (read.status == engine::PrefRead::NotText) {
      // A blob holding the record's very bytes (a tool rewrote the value's kind) is still the farm.
      T fromBytes{};
      record_json::ReadReport bytesReport = record_json::Read(read.text, fromBytes);
      if (bytesReport.isRecord && bytesReport.problems.empty()) {
        engine::Log::Warning("SaveManager " + slot + ": the value that is not text holds a whole record; taken");
        data = fromBytes;
        result.outcome = LoadResult::FromBytes;
        return result;
      }
    }
    if (report.isRecord) {
      data = record;
      result.outcome = report.problems.empty() ? LoadResult::Loaded : LoadResult::Partial;
      if (result.outcome == LoadResult::Loaded) BackUpAtStart(slot, read.text);
      return result;
    }
    result.outcome = LoadResult::Unreadable;
    for (const SaveBackups::Backup& backup : SaveBackups::List(slot)) {
      T fromBackup{};
      record_json::ReadReport backupReport = record_json::Read(backup.text, fromBackup);
      if (!backupReport.isRecord || !backupReport.problems.empty()) continue;
      data = fromBackup;
      result.outcome = LoadResult::FromBackup;
      result.backupTime = SaveBackups::LocalTimeText(backup.takenTicks);
      engine::Log::Warning("SaveManager " + slot + ": restored from the backup of " + result.backupTime + " (" +
                           backup.key + ")");
      break;
    }
    return result;
  }

  template <SerializableRecord T>
  bool HasSave(const std::string& key) {
    return !ReadSlot(SlotKey<T>(key)).empty();
  }

  template <SerializableRecord T>
  std::string SaveAsJson(const T& data) {
    return record_json::Write(data);
  }

  // As Load, from a given text; nothing is stored or kept aside, `key` only names the log lines.
  // True when a record came out.
  template <SerializableRecord T>
  bool LoadFromJson(const std::string& key, T& data, const std::string& jsonData) {
    T record{};
    record_json::ReadReport report = record_json::Read(jsonData, record);
    engine::PrefRead given;
    given.status = engine::PrefRead::Text;
    given.text = jsonData;
    Report(key + FullTypeName<T>(), given, report, false);
    if (report.isRecord) data = record;
    return report.isRecord;
  }

  // Writes `text` under the slot unless the slot is held back; then every kPlayInterval seconds of
  // play the text also becomes a backup.
  bool SaveText(const std::string& slot, const std::string& text);
  // Copies what the slot holds now aside (a record whose values the caller refused). The key, or
  // empty when the copy could not be written: then the slot is held back until it can be.
  std::string KeepSlotAside(const std::string& slot);
  // The slot may not be written this session (its value could not be read or kept aside).
  bool IsHeldBack(const std::string& slot);

  // Deletes every key of the preference store (the debug wipe).
  void DeleteAll();
  void Init();

  // Milliseconds from 1970-01-01 00:00 to now, both on the local wall clock, ties to even.
  static int64_t GetTimeStamp();
  static int64_t GetTimeStampOffsetNow(int64_t timeStamp);

  // At most kLogCap bytes of `text` (cut at a character boundary) and its full length.
  static std::string Capped(const std::string& text) { return record_json::Cap(text); }

 private:
  static std::string ReadSlot(const std::string& slot);
  // Logs what the read left out and, for a stored value, keeps it aside before anything can write
  // over the slot. False when that copy could not be written (the slot is then held back).
  bool Report(const std::string& slot, const engine::PrefRead& read, const record_json::ReadReport& report,
              bool keepAside);
  // The key the value went to, or empty when it could not be written.
  static std::string KeepAside(const std::string& slot, const engine::PrefRead& read);
  void HoldBack(const std::string& slot, const std::string& why);
  void BackUpAtStart(const std::string& slot, const std::string& text);
  // Held-back slots and backup times belong to one store: a newly installed store starts afresh.
  void SyncStore();

  struct Pending {
    engine::PrefRead value;  // what must be kept aside before the slot is written
    bool readFailed = false;  // nothing is ever written then
    bool told = false;        // the log said so once already
  };
  uint64_t mStoreGeneration = 0;
  std::map<std::string, Pending> mHeld;
  std::map<std::string, double> mLastBackup;  // play seconds of the slot's last backup
};
