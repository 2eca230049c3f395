/*
 * Repairs a loaded player record in two steps, which DataManager::CheckLoadedRecord runs in this
 * order. Apply tests members against fixed or table-sized ranges, replaces a bad value with its
 * default and collects one text per reset. BoundRipeMoments then relies on seed ids and land
 * levels already in range, and pulls ripe stamps too far ahead back to now plus GrowthSeconds.
 * Logging and saving are left to the caller.
 */
#include "game/core/data_save_check.h"

#include <algorithm>

#include "engine/math.h"
#include "game/config/config_manager.h"
#include "game/core/app_constants.h"

namespace {
struct Range {
  int64_t lowest, highest;
  bool Holds(int64_t v) const { return v >= lowest && v <= highest; }
};

class Checker {
 public:
  std::vector<std::string> problems;

  // The text is built before the value is replaced, because it quotes the rejected one: a coin of
  // -20 is reported as outside 0..2147483647 and becomes 500.
  template <class V>
  void Member(const char* name, V& value, V fallback, Range range) {
    if (range.Holds(value)) return;
    problems.push_back(std::string(name) + " = " + std::to_string(value) + " is outside " + std::to_string(range.lowest) +
                       ".." + std::to_string(range.highest) + ", default " + std::to_string(fallback) + " kept");
    value = fallback;
  }
  // Each entry falls back on the default at its own index: a bad landUpLv[1] becomes 0, a bad
  // landUpLv[4] becomes -1, and valid neighbours stay.
  template <class V, size_t N>
  void Entries(const char* name, std::array<V, N>& values, const std::array<V, N>& fallback, Range range) {
    for (size_t i = 0; i < N; ++i) {
      const std::string entry = std::string(name) + "[" + std::to_string(i) + "]";
      Member(entry.c_str(), values[i], fallback[i], range);
    }
  }
  // -1 (never) or a stamp the clock can give.
  template <class V>
  void Stamp(const char* name, V& value, V fallback) {
    if (value == -1) return;
    Member(name, value, fallback, {0, DataSaveCheck::kLastTick});
  }
};

// The cast comes before the subtraction, since an unsigned 0 - 1 would wrap to a huge bound.
// Callers handle an empty table themselves.
int64_t LastIndex(size_t count) { return static_cast<int64_t>(count) - 1; }
}  // namespace

std::vector<std::string> DataSaveCheck::Apply(DataSave& record, const ConfigManager& config) {
  const DataSave defaults;
  Checker check;
  const int64_t seeds = DataSave::kSeedCount - 1;
  const int64_t big = INT32_MAX;
  check.Entries("riceGainRecord", record.riceGainRecord, defaults.riceGainRecord, {0, big});
  for (size_t i = 0; i < record.landSeedTimeRecord.size(); ++i) {
    const std::string name = "landSeedTimeRecord[" + std::to_string(i) + "]";
    check.Stamp(name.c_str(), record.landSeedTimeRecord[i], defaults.landSeedTimeRecord[i]);
  }
  check.Entries("landSeedLv", record.landSeedLv, defaults.landSeedLv, {-1, seeds});
  for (size_t seed = 0; seed < record.seedUpLv.size(); ++seed) {
    auto levels = config.csvSeedLvUPDic.find(static_cast<int32_t>(seed));
    // Levels count from 0, so ten rows allow -1 to 9. Without rows for the seed, no level is reset
    // for being too high.
    const int64_t top = levels == config.csvSeedLvUPDic.end() || levels->second.empty() ? big : LastIndex(levels->second.size());
    const std::string name = "seedUpLv[" + std::to_string(seed) + "]";
    check.Member(name.c_str(), record.seedUpLv[seed], defaults.seedUpLv[seed], {-1, top});
  }
  const int64_t landTop = config.csvLandLvUp.empty() ? big : LastIndex(config.csvLandLvUp.size());
  check.Entries("landUpLv", record.landUpLv, defaults.landUpLv, {-1, landTop});
  check.Member("prestige", record.prestige, defaults.prestige, {0, big});
  check.Member("coin", record.coin, defaults.coin, {0, big});
  check.Member("taskSeedId", record.taskSeedId, defaults.taskSeedId, {-1, seeds});
  check.Member("taskGainValue", record.taskGainValue, defaults.taskGainValue, {0, big});
  check.Member("taskTargetValue", record.taskTargetValue, defaults.taskTargetValue, {0, big});
  check.Member("taskRewardValue", record.taskRewardValue, defaults.taskRewardValue, {0, big});
  auto estateTop = [&](size_t count) { return count == 0 ? big : LastIndex(count); };
  check.Member("clothesLv", record.clothesLv, defaults.clothesLv, {0, estateTop(config.csvClothes.size())});
  check.Member("carLv", record.carLv, defaults.carLv, {0, estateTop(config.csvCar.size())});
  check.Member("houseLv", record.houseLv, defaults.houseLv, {0, estateTop(config.csvHouses.size())});
  // The count itself is allowed, not count - 1: the member counts sign-ins made, so with seven
  // rows 7 means all are done.
  const int64_t days = config.csvSign.empty() ? big : static_cast<int64_t>(config.csvSign.size());
  check.Member("signDayRecord", record.signDayRecord, defaults.signDayRecord, {0, days});
  check.Stamp("lastSignTime", record.lastSignTime, defaults.lastSignTime);
  check.Stamp("offlineTime", record.offlineTime, defaults.offlineTime);
  return check.problems;
}

// Repeats the arithmetic of GameCtrl::GetSeedTime for a given land level instead of the selected
// land, so the two must change together. A growthTimeRate of -25 on a growthTime of 100 gives
// factor 0.75 and 75 seconds.
int32_t DataSaveCheck::GrowthSeconds(const ConfigManager& config, int32_t seedId, int32_t landLv) {
  const ConfigManager::CSVSeedBase* base = config.GetSeedBaseById(seedId);
  if (base == nullptr) return 0;
  const ConfigManager::CSVLandLvUp* land = config.GetTargetLandUpInfoByLv(landLv);
  if (land == nullptr) return base->growthTime;
  // The planting rule's own float steps, so the bound is exactly a fresh planting.
  const float factor = static_cast<float>(land->growthTimeRate + 100) / 100.0f;
  return engine::Mathf::RoundToInt(factor * static_cast<float>(base->growthTime));
}

std::vector<int32_t> DataSaveCheck::BoundRipeMoments(DataSave& record, const ConfigManager& config,
                                                     int64_t nowUtcTicks) {
  std::vector<int32_t> moved;
  for (int32_t land = 0; land < DataSave::kLandCount; ++land) {
    const int32_t seed = record.landSeedLv[land];
    int64_t& ripe = record.landSeedTimeRecord[land];
    if (seed < 0 || ripe == -1) continue;
    const int32_t growth = GrowthSeconds(config, seed, record.landUpLv[land]);
    // Without a positive growth time no limit is known, and the stamp stays as loaded.
    if (growth <= 0) continue;
    // Widened before multiplying, as 300 s is already 3,000,000,000 ticks and past 32 bits.
    const int64_t latest = nowUtcTicks + static_cast<int64_t>(growth) * AppConstants::TIMERECORD_UNIT;
    // Earlier stamps keep their progress; for a 60 s crop, a stamp one hour ahead moves to 60 s
    // ahead.
    if (ripe > latest) {
      ripe = latest;
      moved.push_back(land);
    }
  }
  return moved;
}
