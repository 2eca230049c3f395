/*
 * Stores numbered copies of a slot's text and finds them again by scanning the store's keys for
 * the slot's prefix. BackupKeys collects numbers and names without opening values; ReadBackup then
 * splits one value into its time stamp and text. Take works from the key list, while TakeIfNew
 * also reads the newest value. No index is kept in memory, so each call sees what the store holds
 * at that moment.
 */
#include "game/core/save_backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/pref_store.h"

namespace {
// The whole text has to be a number: "12x", an empty text or a value beyond 64 bits gives nullopt,
// so a stray key or value is passed over.
std::optional<int64_t> ParseWhole(std::string_view text) {
  int64_t value = 0;
  auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (text.empty() || ec != std::errc() || ptr != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string NumberText(int64_t number) {
  // Zero-padded so the store's key order is the backups' order.
  char digits[24];
  std::snprintf(digits, sizeof digits, "%012lld", static_cast<long long>(number));
  return digits;
}
}  // namespace

bool SaveBackups::IsBackupKey(const std::string& key) { return key.find(".backup.") != std::string::npos; }

namespace {
// The backup keys of a slot with their numbers, newest first, without reading their values.
std::vector<std::pair<int64_t, std::string>> BackupKeys(const std::string& slot) {
  const std::string prefix = SaveBackups::Prefix(slot);
  std::vector<std::pair<int64_t, std::string>> keys;
  for (const std::string& key : engine::Prefs::Current().Keys()) {
    if (key.rfind(prefix, 0) != 0) continue;
    if (auto number = ParseWhole(std::string_view(key).substr(prefix.size()))) keys.emplace_back(*number, key);
  }
  std::sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first > b.first; });
  return keys;
}

// "<ticks> <text>" of one backup key; false for a value of another form.
bool ReadBackup(const std::string& key, int64_t number, SaveBackups::Backup& out) {
  engine::PrefRead read = engine::Prefs::Current().ReadText(key);
  if (read.status != engine::PrefRead::Text) return false;
  // The first space ends the stamp; later spaces belong to the record text.
  const size_t space = read.text.find(' ');
  if (space == std::string::npos) return false;
  auto ticks = ParseWhole(std::string_view(read.text).substr(0, space));
  if (!ticks) return false;
  out = {key, number, *ticks, read.text.substr(space + 1)};
  return true;
}
}  // namespace

std::vector<SaveBackups::Backup> SaveBackups::List(const std::string& slot) {
  std::vector<Backup> backups;
  for (const auto& [number, key] : BackupKeys(slot)) {
    Backup backup;
    if (ReadBackup(key, number, backup)) backups.push_back(std::move(backup));
  }
  return backups;
}

bool SaveBackups::Take(const std::string& slot, const std::string& text) {
  // Listed before the write, so the new key is not among them: with 8 old backups, indexes 0 to 6
  // stay and index 7 goes, which leaves 8 with the new one.
  const auto keys = BackupKeys(slot);
  // Counts on from the highest number even if that backup's value is damaged, so an existing key
  // is not reused.
  const int64_t number = keys.empty() ? 1 : keys.front().first + 1;
  const std::string key = Prefix(slot) + NumberText(number);
  engine::PrefStore& store = engine::Prefs::Current();
  if (!store.WriteText(key, std::to_string(engine::Clock::UtcTicks()) + " " + text)) {
    engine::Log::Error("SaveBackups " + slot + ": the backup could not be written");
    return false;
  }
  // The new one is written first: a kill between the two writes leaves one backup too many, never
  // one too few.
  for (size_t i = kKept - 1; i < keys.size(); ++i) store.DeleteKey(keys[i].second);
  return true;
}

bool SaveBackups::TakeIfNew(const std::string& slot, const std::string& text) {
  const auto keys = BackupKeys(slot);
  Backup newest;
  // A newest backup that is missing or unreadable counts as different, so a fresh one is taken.
  if (!keys.empty() && ReadBackup(keys.front().second, keys.front().first, newest) && newest.text == text) return true;
  return Take(slot, text);
}

std::string SaveBackups::LocalTimeText(int64_t utcTicks) {
  const engine::LocalDateTime t = engine::Clock::LocalDateTimeOf(utcTicks);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}
