#pragma once
// The game's configuration: the eleven CSV tables turned into record lists once at start-up, the
// level list of each seed, the prestige threshold of each honour title, and the lookups that the
// economy rules, the badges and the panels need. Reached as App.ConfigManager; tools and tests
// may also make their own instances.
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "game/config/csv_records.h"
#include "game/util/singleton.h"

// Reads one text resource by path ("CSVRoot/CSVCar"); nullopt when there is none.
using ConfigTextLoader = std::function<std::optional<std::string>(const std::string& path)>;

class ConfigManager : public KivUtils::Singleton<ConfigManager> {
 public:
  using CSVSeedBase = KivUtils::EasyCSV::CSVSeedBase;
  using CSVSeedLvUp = KivUtils::EasyCSV::CSVSeedLvUp;
  using CSVLandLvUp = KivUtils::EasyCSV::CSVLandLvUp;
  using CSVHouse = KivUtils::EasyCSV::CSVHouse;
  using CSVCar = KivUtils::EasyCSV::CSVCar;
  using CSVClothes = KivUtils::EasyCSV::CSVClothes;
  using CSVHonourTitle = KivUtils::EasyCSV::CSVHonourTitle;
  using CSVSign = KivUtils::EasyCSV::CSVSign;
  using CSVEvent = KivUtils::EasyCSV::CSVEvent;
  using CSVTask = KivUtils::EasyCSV::CSVTask;
  using CSVConfig = KivUtils::EasyCSV::CSVConfig;
  using CSVRoot = KivUtils::EasyCSV::CSVRoot;

  static constexpr const char* kRootPath = "CSVRoot/CSVRoot";
  // A table text larger than this is not loaded (the shipped tables are a few kilobytes).
  static constexpr size_t kMaxTableBytes = 1024 * 1024;

  ConfigManager() = default;

  // The shipped tables (the game's resources).
  static ConfigTextLoader ShippedTexts();
  // A folder of table files: "CSVRoot/CSVCar" is read from dir/CSVRoot/CSVCar.csv or, for a copy of
  // the CSVRoot folder itself, dir/CSVCar.csv (the list: CSVRoot.txt).
  static ConfigTextLoader FolderTexts(std::string dir);
  // The list at "CSVRoot/CSVRoot" (one resource path a line) with the text of every entry.
  static CSVRoot LoadCSVRoot(const ConfigTextLoader& texts);

  // Loads everything from the shipped tables; a table problem is logged with the table's name.
  void Init();
  void Init(const ConfigTextLoader& texts);
  // The loading steps of Init without the problem report and the closing log line; gives the list
  // that was read (check-config uses it).
  CSVRoot LoadTables(const ConfigTextLoader& texts);

  // Lookups by id give the first matching row or nullptr; lookups by position index the list.
  const CSVSeedBase* GetSeedBaseById(int32_t seedId) const;
  bool IsSeedMaxLv(int32_t seedId, int32_t seedLv) const;
  const CSVSeedLvUp* GetTargetSeedUpInfoByIdAndLv(int32_t seedId, int32_t seedUpLv) const;
  const std::vector<CSVSeedLvUp>& GetSeedLvList(int32_t seedId) const;  // empty for an unknown seed

  const CSVLandLvUp* GetTargetLandUpInfoByLv(int32_t landLv) const;
  bool IsLandMaxLv(int32_t landLv) const;

  const CSVHouse* GetHouseBaseByLv(int32_t houseLv) const;
  const CSVCar* GetCarBaseByLv(int32_t carLv) const;
  const CSVClothes* GetClothesBaseByLv(int32_t clothesLv) const;
  bool IsHouseMaxLv(int32_t houseLv) const;
  bool IsCarMaxLv(int32_t carLv) const;
  bool IsClothesMaxLv(int32_t clothesLv) const;
  // Prestige gained by the step to lvTarget; 0 for lvTarget <= 0 or a level beyond the table.
  int32_t GetPrestigeByHouseLvUp(int32_t lvTarget) const;
  int32_t GetPrestigeByCarLvUp(int32_t lvTarget) const;
  int32_t GetPrestigeByClothesLvUp(int32_t lvTarget) const;

  // The seeds a task may ask for: unlocked seeds (ascending ids) whose position in that list is
  // within the seedLimit of at least one unlocked land.
  std::vector<int32_t> GetTaskSeeds(const std::vector<int32_t>& unlockSeeds, std::span<const int32_t> landUpLv) const;

  const CSVSign* GetSignInfoByDay(int32_t day) const;
  bool IsLastDay(int32_t day) const;

  // The two titles point into csvHonourTitle until the next refresh or load.
  void RefreshHonourTitleByPrestige(int32_t prestigeTotal);
  const CSVHonourTitle* honourTitle() const { return mHonourTitle; }        // the next title to reach
  const CSVHonourTitle* PreHonourTitle() const { return mPreHonourTitle; }  // the title held, or none
  int32_t GetMaxHonourTitlePrestigeNeeded() const;
  bool IsHonourTitleMaxLv(int32_t lvCur) const;

  const CSVTask& taskCur() const { return mTaskCur; }
  void taskCur(const CSVTask& task) { mTaskCur = task; }

  std::vector<CSVCar> csvCar;
  std::vector<CSVClothes> csvClothes;
  std::vector<CSVHouse> csvHouses;
  std::vector<CSVLandLvUp> csvLandLvUp;
  std::vector<CSVSeedBase> csvSeedBase;
  std::vector<CSVHonourTitle> csvHonourTitle;
  std::vector<CSVEvent> csvEvent;
  std::vector<CSVSign> csvSign;
  std::vector<CSVTask> csvTask;
  std::map<int32_t, std::vector<CSVSeedLvUp>> csvSeedLvUPDic;  // seed id -> its level rows
  CSVConfig csvConfig;
  int32_t prestigeNeed = 0;  // prestige from the held title's threshold to the next one's

  const std::vector<CSVSeedLvUp>& SeedLvUpRows() const { return csvSeedLvUp; }  // all, in file order

 private:
  std::vector<CSVSeedLvUp> csvSeedLvUp;
  const CSVHonourTitle* mHonourTitle = nullptr;     // points into csvHonourTitle
  const CSVHonourTitle* mPreHonourTitle = nullptr;  // points into csvHonourTitle
  CSVTask mTaskCur;
};
