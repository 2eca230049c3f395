#pragma once
// Typed records kept as JSON texts in the preference store, one text per slot. A slot is the
// caller's key followed by the record's full type name ("GAME" + DataSave = "GAMEDataSave"), so
// one key holds one record of each type. The stored text is one JSON object on one line, members
// in the record's field order, 64-bit stamps in full digits: it is the game's save format.
//
// Reading is forgiving but never loses a player's data: members a text lacks keep the record's
// defaults; a text that is not a record, or has a member that cannot be taken (wrong type, wrong
// array length, unknown name), is logged and copied aside under "<slot>.unreadable" before anything
// can write over the slot.
#include <array>
#include <charconv>
#include <concepts>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/log.h"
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

// False, with the reason in `error`, unless the text is one JSON object.
bool ParseObject(const std::string& text, Json& out, std::string& error);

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
      report.problems.push_back(std::string(field.name) + " = " + it->dump());
  });
  if (known < j.size()) {
    for (const auto& item : j.items()) {
      const std::string& name = item.key();  // no structured binding: clang 14 cannot capture one
      const Json& value = item.value();
      bool listed = false;
      ForEachField<T>([&](const auto& field) { listed = listed || name == field.name; });
      if (!listed) report.problems.push_back("unknown member " + name + " = " + value.dump());
    }
  }
  return report;
}
}  // namespace record_json

class SaveManager : public KivUtils::Singleton<SaveManager> {
 public:
  SaveManager() = default;

  template <SerializableRecord T>
  static std::string SlotKey(const std::string& key) {
    return key + FullTypeName<T>();
  }
  // Where a stored text that could not be read in full is kept aside (a numbered key follows when
  // that one already holds another text).
  static std::string UnreadableKey(const std::string& slotKey) { return slotKey + ".unreadable"; }

  template <SerializableRecord T>
  void Save(const std::string& key, const T& data) {
    WriteSlot(SlotKey<T>(key), SaveAsJson(data));
  }

  // Replaces data only when the stored text yields a record; an absent slot leaves it as it was.
  template <SerializableRecord T>
  void Load(const std::string& key, T& data) {
    const std::string slot = SlotKey<T>(key);
    const std::string text = ReadSlot(slot);
    engine::Log::Info("LOAD JSON:" + key + FullTypeName<T>() + ":" + text);
    if (text.empty()) return;
    T record{};
    record_json::ReadReport report = record_json::Read(text, record);
    Report(slot, text, report, true);
    if (report.isRecord) data = record;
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
  template <SerializableRecord T>
  void LoadFromJson(const std::string& key, T& data, const std::string& jsonData) {
    T record{};
    record_json::ReadReport report = record_json::Read(jsonData, record);
    Report(key + FullTypeName<T>(), jsonData, report, false);
    if (report.isRecord) data = record;
  }

  // Deletes every key of the preference store (the debug wipe).
  void DeleteAll();
  void Init();

  // Milliseconds from 1970-01-01 00:00 to now, both on the local wall clock, ties to even.
  static int64_t GetTimeStamp();
  static int64_t GetTimeStampOffsetNow(int64_t timeStamp);

 private:
  static std::string ReadSlot(const std::string& slot);
  static void WriteSlot(const std::string& slot, const std::string& text);
  // Logs what the read left out and, for a stored text, keeps it aside before anything can write
  // over the slot.
  static void Report(const std::string& slot, const std::string& text, const record_json::ReadReport& report,
                     bool keepAside);
  static std::string KeepAside(const std::string& slot, const std::string& text);
};
