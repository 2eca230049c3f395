#include "game/core/save_backups.h"

#include <algorithm>
#include <charconv>
#include <cstdio>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/pref_store.h"

namespace {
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

std::vector<SaveBackups::Backup> SaveBackups::List(const std::string& slot) {
  const std::string prefix = Prefix(slot);
  std::vector<Backup> backups;
  engine::PrefStore& store = engine::Prefs::Current();
  for (const std::string& key : store.Keys()) {
    if (key.rfind(prefix, 0) != 0) continue;
    auto number = ParseWhole(std::string_view(key).substr(prefix.size()));
    if (!number) continue;
    engine::PrefRead read = store.ReadText(key);
    if (read.status != engine::PrefRead::Text) continue;
    const size_t space = read.text.find(' ');
    if (space == std::string::npos) continue;
    auto ticks = ParseWhole(std::string_view(read.text).substr(0, space));
    if (!ticks) continue;
    backups.push_back({key, *number, *ticks, read.text.substr(space + 1)});
  }
  std::sort(backups.begin(), backups.end(), [](const Backup& a, const Backup& b) { return a.number > b.number; });
  return backups;
}

bool SaveBackups::Take(const std::string& slot, const std::string& text) {
  std::vector<Backup> backups = List(slot);
  const int64_t number = backups.empty() ? 1 : backups.front().number + 1;
  const std::string key = Prefix(slot) + NumberText(number);
  engine::PrefStore& store = engine::Prefs::Current();
  if (!store.WriteText(key, std::to_string(engine::Clock::UtcTicks()) + " " + text)) {
    engine::Log::Error("SaveBackups " + slot + ": the backup could not be written");
    return false;
  }
  // The new one is written first: a kill between the two writes leaves one backup too many, never
  // one too few.
  for (size_t i = kKept - 1; i < backups.size(); ++i) store.DeleteKey(backups[i].key);
  return true;
}

bool SaveBackups::TakeIfNew(const std::string& slot, const std::string& text) {
  std::vector<Backup> backups = List(slot);
  if (!backups.empty() && backups.front().text == text) return true;
  return Take(slot, text);
}

std::string SaveBackups::LocalTimeText(int64_t utcTicks) {
  const engine::LocalDateTime t = engine::Clock::LocalDateTimeOf(utcTicks);
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d", t.year, t.month, t.day, t.hour, t.minute);
  return text;
}
