#pragma once
// The player's whole progress, one plain record. Field order is the order of the stored JSON
// (the save format), so new fields go at the end of the list.
#include <array>
#include <cstdint>
#include <tuple>

#include "game/core/serialize_tool.h"

struct DataSave {
  static constexpr const char* kFullTypeName = "DataSave";
  static constexpr int kSeedCount = 8;
  static constexpr int kLandCount = 6;

  std::array<int32_t, kSeedCount> riceGainRecord{};     // per seed: coins yielded by all its harvests
  std::array<int64_t, kLandCount> landSeedTimeRecord{};  // per land: UTC tick stamp of the ripe moment
  std::array<int32_t, kLandCount> landSeedLv{-1, -1, -1, -1, -1, -1};        // seed planted, -1 = none
  std::array<int32_t, kSeedCount> seedUpLv{0, -1, -1, -1, -1, -1, -1, -1};   // -1 = not bought yet
  std::array<int32_t, kLandCount> landUpLv{0, 0, 0, -1, -1, -1};             // -1 = locked
  int32_t prestige = 0;
  int32_t coin = 500;
  int32_t estate = 500;
  int32_t taskIndex = 0;
  int32_t taskSeedId = -1;  // -1 = no task drawn
  int32_t taskGainValue = 0;
  int32_t taskTargetValue = 0;
  int32_t taskRewardValue = 0;
  int32_t clothesLv = 0;
  int32_t carLv = 0;
  int32_t houseLv = 0;
  int32_t catState = 0;
  int32_t signDayRecord = 0;   // sign-ins made so far, also the next calendar day to sign
  int64_t lastSignTime = -1;   // local wall-clock ticks of the midnight after the last sign-in
  bool isSigned = false;       // stored but unused: the live flag is DataManager::isSigned
  int64_t offlineTime = -1;    // UTC tick stamp of the last online-time record

  bool operator==(const DataSave&) const = default;

  static constexpr auto SerializeFields() {
    return std::tuple{
        MakeField("riceGainRecord", &DataSave::riceGainRecord),
        MakeField("landSeedTimeRecord", &DataSave::landSeedTimeRecord),
        MakeField("landSeedLv", &DataSave::landSeedLv),
        MakeField("seedUpLv", &DataSave::seedUpLv),
        MakeField("landUpLv", &DataSave::landUpLv),
        MakeField("prestige", &DataSave::prestige),
        MakeField("coin", &DataSave::coin),
        MakeField("estate", &DataSave::estate),
        MakeField("taskIndex", &DataSave::taskIndex),
        MakeField("taskSeedId", &DataSave::taskSeedId),
        MakeField("taskGainValue", &DataSave::taskGainValue),
        MakeField("taskTargetValue", &DataSave::taskTargetValue),
        MakeField("taskRewardValue", &DataSave::taskRewardValue),
        MakeField("clothesLv", &DataSave::clothesLv),
        MakeField("carLv", &DataSave::carLv),
        MakeField("houseLv", &DataSave::houseLv),
        MakeField("catState", &DataSave::catState),
        MakeField("signDayRecord", &DataSave::signDayRecord),
        MakeField("lastSignTime", &DataSave::lastSignTime),
        MakeField("isSigned", &DataSave::isSigned),
        MakeField("offlineTime", &DataSave::offlineTime),
    };
  }
};
