/*
 * Reads JSON values into record fields without ever bending them to fit, and moves save texts in
 * and out of the preference store. A reader that returns false leaves its target untouched, which
 * is how a field keeps its default. Report then logs what was missing or refused and can keep the
 * original text under a separate key.
 */
#include "game/core/save_manager.h"

#include <limits>

#include "engine/clock.h"
#include "engine/pref_store.h"

namespace record_json {
namespace {
template <class I>
bool ReadInteger(const Json& j, I& out) {
  // Tested first because the library also counts unsigned values as integers, and reading a huge
  // one as int64_t would wrap. For int32_t, 3000000000 is refused here.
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

// Valid JSON that is no object, such as [1], fails too. Parse exceptions end here and become the
// error text.
bool ParseObject(const std::string& text, Json& out, std::string& error) {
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

void SaveManager::WriteSlot(const std::string& slot, const std::string& text) {
  engine::Prefs::SetString(slot, text);
}

void SaveManager::Report(const std::string& slot, const std::string& text, const record_json::ReadReport& report,
                         bool keepAside) {
  for (const std::string& name : report.missing)
    engine::Log::Info("SaveManager " + slot + ": member " + name + " missing, default kept");
  // Missing members alone do not count as damage, so nothing is set aside for them.
  if (report.isRecord && report.problems.empty()) return;
  std::string where = keepAside ? ", text kept under " + KeepAside(slot, text) : std::string();
  if (!report.isRecord) {
    engine::Log::Error("SaveManager " + slot + " unreadable (" + report.error + "), defaults kept" + where);
    return;
  }
  for (const std::string& problem : report.problems)
    engine::Log::Warning("SaveManager " + slot + ": cannot take " + problem + ", default kept" + where);
}

std::string SaveManager::KeepAside(const std::string& slot, const std::string& text) {
  // An earlier unreadable text stays where it is: the new one takes the next free number.
  const std::string base = UnreadableKey(slot);
  for (int n = 1;; ++n) {
    std::string key = n == 1 ? base : base + "." + std::to_string(n);
    auto held = engine::Prefs::Current().GetString(key);
    // The same text is stored once, so loading one bad save repeatedly does not pile up copies.
    // Different texts go to base, base.2, base.3 and so on.
    if (held && *held == text) return key;
    if (!engine::Prefs::HasKey(key)) {
      engine::Prefs::SetString(key, text);
      return key;
    }
  }
}

void SaveManager::DeleteAll() { engine::Prefs::DeleteAll(); }

// Does the same as DeleteAll: it empties the store and sets nothing up.
void SaveManager::Init() { engine::Prefs::DeleteAll(); }

int64_t SaveManager::GetTimeStamp() {
  // Whole-integer arithmetic: tick counts since 1970 have more digits than a double holds exactly.
  constexpr int64_t kTicksPerMs = 10'000;
  int64_t ticks = engine::Clock::LocalTicks() - engine::Clock::kUnixEpochTicks;
  int64_t ms = ticks / kTicksPerMs;
  int64_t rest = ticks % kTicksPerMs;
  // Division truncates toward zero, so a negative count is moved to a floor first: -15000 ticks
  // become -2 ms and rest 5000.
  if (rest < 0) {
    rest += kTicksPerMs;
    --ms;
  }
  // Rounds to the nearest millisecond, ties to even: 25000 ticks give 2 and 35000 give 4.
  if (rest > kTicksPerMs / 2 || (rest == kTicksPerMs / 2 && ms % 2 != 0)) ++ms;
  return ms;
}

// In milliseconds, and negative for a later stamp. Both sides must be local time, as GetTimeStamp
// is.
int64_t SaveManager::GetTimeStampOffsetNow(int64_t timeStamp) { return GetTimeStamp() - timeStamp; }
