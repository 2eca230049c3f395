#pragma once
// The records of the game's configuration tables: one plain record per table row (CSVConfig: one
// record for the whole settings table), filled by CsvHelper from the columns of the same names.
// Level tables hold cumulative values: the amount of one step is the difference of two rows.
#include <cstdint>
#include <string>
#include <vector>

#include "game/config/csv_fields.h"

namespace KivUtils::EasyCSV {

// "CSVSeedBase": one row per seed; the id indexes the seed arrays of the player record.
struct CSVSeedBase {
  int32_t id = 0;
  int32_t yield = 0;      // base coins of one harvest
  int32_t landLimit = 0;  // lowest land level the seed grows on (shown as landLimit + 1)
  std::string name;
  int32_t growthTime = 0;  // base seconds
  int32_t unLockPrice = 0;
  KIV_CSV_FIELDS(CSVSeedBase, id, yield, landLimit, name, growthTime, unLockPrice)
};

// "CSVSeedLvUp": one row per seed and level; a seed's level is its row's position among its rows.
struct CSVSeedLvUp {
  int32_t seedId = 0;
  int32_t seedLv = 0;     // documentation only
  int32_t yieldRate = 0;  // percent added to the base yield at this level
  int32_t upNeed = 0;     // cumulative coins
  KIV_CSV_FIELDS(CSVSeedLvUp, seedId, seedLv, yieldRate, upNeed)
};

// Same columns as CSVSeedLvUp; nothing in the game uses it.
struct SeedLvUpInfo {
  int32_t seedId = 0;
  int32_t seedLv = 0;
  int32_t yieldRate = 0;
  int32_t upNeed = 0;
  KIV_CSV_FIELDS(SeedLvUpInfo, seedId, seedLv, yieldRate, upNeed)
};

// "CSVLandLvUp": one row per land level, the row at position L having id L.
struct CSVLandLvUp {
  int32_t id = 0;
  int32_t growthTimeRate = 0;  // percent added to every growth time (negative = faster)
  int32_t seedLimit = 0;       // highest seed position this land supports
  int32_t upNeed = 0;          // cumulative coins
  std::string name;
  KIV_CSV_FIELDS(CSVLandLvUp, id, growthTimeRate, seedLimit, upNeed, name)
};

// "CSVHouse", "CSVCar", "CSVClothes": the estate items, one row per level, same columns. The
// three stay separate types because the converter fills a record's own fields only.
struct CSVHouse {
  int32_t id = 0;
  int32_t offlineEarnings = 0;  // percent bonus while at this level
  int32_t onlineEarnings = 0;   // percent bonus while at this level
  int32_t prestige = 0;         // cumulative
  int32_t upNeed = 0;           // cumulative coins
  std::string name;
  KIV_CSV_FIELDS(CSVHouse, id, offlineEarnings, onlineEarnings, prestige, upNeed, name)
};

struct CSVCar {
  int32_t id = 0;
  int32_t offlineEarnings = 0;
  int32_t onlineEarnings = 0;
  int32_t prestige = 0;
  int32_t upNeed = 0;
  std::string name;
  KIV_CSV_FIELDS(CSVCar, id, offlineEarnings, onlineEarnings, prestige, upNeed, name)
};

struct CSVClothes {
  int32_t id = 0;
  int32_t offlineEarnings = 0;
  int32_t onlineEarnings = 0;
  int32_t prestige = 0;
  int32_t upNeed = 0;
  std::string name;
  KIV_CSV_FIELDS(CSVClothes, id, offlineEarnings, onlineEarnings, prestige, upNeed, name)
};

// "CSVHonourTitle": titles in ascending order; the id is also a level of the three estate tables.
struct CSVHonourTitle {
  int32_t id = 0;
  std::string name;
  int32_t prestige = 0;  // replaced at load time by the prestige of the estate at level id
  KIV_CSV_FIELDS(CSVHonourTitle, id, name, prestige)
};

// "CSVSign": one row per day of the seven-day sign-in; reward is "kind:count" ("coin:200").
struct CSVSign {
  int32_t id = 0;
  std::string reward;
  KIV_CSV_FIELDS(CSVSign, id, reward)
};

// "CSVEvent": the row at position N describes random event type N; cmd is "null" or
// comma-separated items such as "coin_yieldRate_-_30".
struct CSVEvent {
  std::string type;
  std::string condition;
  std::string cmd;
  std::string title;
  std::string btnDesc;
  std::string eventDesc;
  KIV_CSV_FIELDS(CSVEvent, type, condition, cmd, title, btnDesc, eventDesc)
};

// "CSVTask": loaded, never read (tasks are drawn from the seeds).
struct CSVTask {
  int32_t id = 0;
  std::string task;
  int32_t reward = 0;
  KIV_CSV_FIELDS(CSVTask, id, task, reward)
};

// "CSVConfig": one settings record; each field is a row (id = field name), value in "objectValue".
struct CSVConfig {
  int32_t offlineBase = 0;          // coins per full offline interval
  int32_t offlineInterval = 0;      // minutes (also seconds between two online-time records)
  int32_t OfflineMaxCoin = 0;       // cap of the offline coins before the estate bonus
  int32_t landOpenNum = 0;          // loaded, not read
  int32_t adReduceTime = 0;         // seconds removed by the speed-up
  int32_t randomEventInterval = 0;  // loaded, not read
  int32_t landUnlockCoin = 0;
  KIV_CSV_FIELDS(CSVConfig, offlineBase, offlineInterval, OfflineMaxCoin, landOpenNum, adReduceTime,
                 randomEventInterval, landUnlockCoin)
};

// One table text of the CSVRoot list: the table's name and its CSV text.
struct CsvTextAsset {
  std::string name;
  std::string text;
};

// The resource "CSVRoot/CSVRoot": the list of table texts, in the list's order. Entries of the
// list whose text could not be read are kept aside in missingTexts (their resource paths).
struct CSVRoot {
  std::vector<CsvTextAsset> textAssets;
  std::vector<std::string> missingTexts;
};

}  // namespace KivUtils::EasyCSV
