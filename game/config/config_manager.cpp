/*
 * Loads the CSV tables named in a list resource into typed row lists, then answers lookups over
 * them. A loader function supplies the texts, so game resources and a plain folder go through the
 * same steps: read the list, register each text with CsvHelper, convert the tables, then derive
 * the seed level lists and title thresholds. Init adds a check whose findings are logged without
 * stopping the load. Some lookups match a row's id and others index by position, so the two agree
 * only while ids run from 0 in row order. Pointers and references handed out refer to the lists
 * held here and go stale at the next load.
 */
#include "game/config/config_manager.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "engine/log.h"
#include "engine/resources.h"
#include "game/config/config_check.h"
#include "game/config/csv_helper.h"

using namespace KivUtils::EasyCSV;

namespace {

constexpr int kFirstDataRow = 2;  // row 0 names the columns, row 1 holds the type names

std::optional<std::string> ReadFile(const std::string& path) {
  std::error_code error;
  // The error_code overload reports failure without throwing, and the test keeps a directory with
  // the same name from being opened as a file.
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A resource path names a file without its extension: tables are .csv, the list is .txt.
std::optional<std::string> ReadWithExtension(const std::string& stem) {
  // The order decides which file wins when several share a stem. The empty extension comes last,
  // for a path that already carries its own. An existing empty file still counts as found.
  for (const char* ext : {".csv", ".txt", ""}) {
    if (auto text = ReadFile(stem + ext)) return text;
  }
  return std::nullopt;
}

std::string BaseName(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// getline splits at \n only, so a list with Windows line endings leaves a \r on each entry;
// stripping it here keeps the path usable.
std::string Trimmed(std::string line) {
  const auto first = line.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return std::string();
  const auto last = line.find_last_not_of(" \t\r\n");
  return line.substr(first, last - first + 1);
}

template <class Row>
const Row* FindById(const std::vector<Row>& rows, int32_t id) {
  for (const Row& row : rows) {
    if (row.id == id) return &row;
  }
  return nullptr;
}

template <class Row>
bool IsLastRowOrBeyond(const std::vector<Row>& rows, int32_t lv) {
  // Levels count from 0, so with 5 rows this is true from level 4 up. The cast comes before the
  // subtraction: an empty list gives -1 and so counts any level from 0 as the last, where unsigned
  // arithmetic would wrap to a huge number.
  return lv >= static_cast<int32_t>(rows.size()) - 1;
}

// The cumulative prestige of the step to lvTarget; a level the table does not have gains nothing.
template <class Row>
int32_t PrestigeOfStep(const std::vector<Row>& rows, int32_t lvTarget) {
  // Level 0 has no row before it to subtract. With cumulative values 10, 25, 45 the step to level
  // 2 gains 45 - 25 = 20.
  if (lvTarget <= 0 || lvTarget >= static_cast<int32_t>(rows.size())) return 0;
  return rows[lvTarget].prestige - rows[lvTarget - 1].prestige;
}

template <class Row>
int32_t PrestigeAt(const std::vector<Row>& rows, int32_t position) {
  if (position < 0 || position >= static_cast<int32_t>(rows.size())) return 0;
  return rows[position].prestige;
}

}  // namespace

ConfigTextLoader ConfigManager::ShippedTexts() {
  return [](const std::string& path) { return engine::Resources::LoadText(path); };
}

ConfigTextLoader ConfigManager::FolderTexts(std::string dir) {
  // The closure owns its copy of the folder name, so the loader can outlive the caller's string.
  return [dir = std::move(dir)](const std::string& path) -> std::optional<std::string> {
    // The list names the files: an entry never reaches outside the folder.
    if (!engine::Resources::IsSafePath(path)) return std::nullopt;
    // The full path is tried first, so a file in the subfolder wins over one of the same name
    // directly in dir.
    if (auto text = ReadWithExtension(dir + "/" + path)) return text;
    return ReadWithExtension(dir + "/" + BaseName(path));
  };
}

CSVRoot ConfigManager::LoadCSVRoot(const ConfigTextLoader& texts) {
  CSVRoot root;
  const std::optional<std::string> list = texts(kRootPath);
  if (!list) {
    // Without the list there is nothing to load; the missing path is recorded and the caller goes
    // on with no table texts.
    root.missingTexts.emplace_back(kRootPath);
    return root;
  }
  std::istringstream lines(*list);
  std::string line;
  while (std::getline(lines, line)) {
    const std::string path = Trimmed(line);
    if (path.empty() || path.front() == '#') continue;
    std::optional<std::string> text = texts(path);
    if (text && text->size() > kMaxTableBytes) {
      // Parsed, a table of tens of megabytes takes gigabytes; check-config names it.
      engine::Log::Error("ConfigManager: " + path + " is " + std::to_string(text->size()) + " bytes; not loaded");
      // From here an oversized table is treated like an absent one and lands in missingTexts.
      text.reset();
    }
    if (text) {
      // The name loses its folder, "CSVRoot/CSVCar" becoming "CSVCar", because LoadTables asks
      // CsvHelper for tables by that short name.
      root.textAssets.push_back({BaseName(path), std::move(*text)});
    } else {
      root.missingTexts.push_back(path);
    }
  }
  return root;
}

void ConfigManager::Init() { Init(ShippedTexts()); }

void ConfigManager::Init(const ConfigTextLoader& texts) {
  const CSVRoot root = LoadTables(texts);
  // The check reads the lists just filled as well as the tables still registered with CsvHelper,
  // so it has to follow LoadTables.
  for (const ConfigProblem& problem : CheckConfig(*this, root)) {
    engine::Log::Error("ConfigManager table problem: " + problem.ToString());
  }
  engine::Log::Info("succ----");
}

CSVRoot ConfigManager::LoadTables(const ConfigTextLoader& texts) {
  CsvHelper::Init(',');
  CSVRoot root = LoadCSVRoot(texts);
  for (const CsvTextAsset& asset : root.textAssets) {
    // When two entries share a base name, the first one listed is kept.
    if (!CsvHelper::Contains(asset.name)) CsvHelper::Create(asset.name, asset.text, true, true);
  }

  csvCar = CsvHelper::ConvertToList<CSVCar>("CSVCar", kFirstDataRow);
  csvClothes = CsvHelper::ConvertToList<CSVClothes>("CSVClothes", kFirstDataRow);
  csvHouses = CsvHelper::ConvertToList<CSVHouse>("CSVHouse", kFirstDataRow);
  csvLandLvUp = CsvHelper::ConvertToList<CSVLandLvUp>("CSVLandLvUp", kFirstDataRow);
  csvSeedBase = CsvHelper::ConvertToList<CSVSeedBase>("CSVSeedBase", kFirstDataRow);
  csvHonourTitle = CsvHelper::ConvertToList<CSVHonourTitle>("CSVHonourTitle", kFirstDataRow);
  csvTask = CsvHelper::ConvertToList<CSVTask>("CSVTask", kFirstDataRow);
  csvEvent = CsvHelper::ConvertToList<CSVEvent>("CSVEvent", kFirstDataRow);
  csvSeedLvUp = CsvHelper::ConvertToList<CSVSeedLvUp>("CSVSeedLvUp", kFirstDataRow);
  csvSign = CsvHelper::ConvertToList<CSVSign>("CSVSign", kFirstDataRow);

  // Rebuilt rather than appended to, so that loading twice does not list a seed's levels twice.
  csvSeedLvUPDic.clear();
  // Rows are appended in file order, and that position later serves as the seed's level.
  for (const CSVSeedLvUp& row : csvSeedLvUp) csvSeedLvUPDic[row.seedId].push_back(row);

  // A title is reached with the prestige of owning house, car and clothes all at level id.
  for (CSVHonourTitle& title : csvHonourTitle) {
    // Needs the house, car and clothes lists already converted. The title's id is used as a row
    // position: values of 30, 20 and 10 at position 2 give title 2 a threshold of 60. A table too
    // short for the id adds 0.
    title.prestige = PrestigeAt(csvHouses, title.id) + PrestigeAt(csvCar, title.id) + PrestigeAt(csvClothes, title.id);
  }
  // The title rows were replaced above, so pointers from an earlier refresh would dangle.
  mHonourTitle = nullptr;
  mPreHonourTitle = nullptr;

  csvConfig = CSVConfig{};
  CsvHelper::ConvertToObject<CSVConfig>("CSVConfig", csvConfig);
  return root;
}

const ConfigManager::CSVSeedBase* ConfigManager::GetSeedBaseById(int32_t seedId) const {
  return FindById(csvSeedBase, seedId);
}

const std::vector<ConfigManager::CSVSeedLvUp>& ConfigManager::GetSeedLvList(int32_t seedId) const {
  // Static, so the reference returned for an unknown seed stays valid after the call.
  static const std::vector<CSVSeedLvUp> kNone;
  const auto it = csvSeedLvUPDic.find(seedId);
  return it == csvSeedLvUPDic.end() ? kNone : it->second;
}

bool ConfigManager::IsSeedMaxLv(int32_t seedId, int32_t seedLv) const {
  return IsLastRowOrBeyond(GetSeedLvList(seedId), seedLv);
}

const ConfigManager::CSVSeedLvUp* ConfigManager::GetTargetSeedUpInfoByIdAndLv(int32_t seedId, int32_t seedUpLv) const {
  const std::vector<CSVSeedLvUp>& levels = GetSeedLvList(seedId);
  if (seedUpLv < 0 || seedUpLv >= static_cast<int32_t>(levels.size())) return nullptr;
  return &levels[seedUpLv];
}

const ConfigManager::CSVLandLvUp* ConfigManager::GetTargetLandUpInfoByLv(int32_t landLv) const {
  return FindById(csvLandLvUp, landLv);
}

bool ConfigManager::IsLandMaxLv(int32_t landLv) const { return IsLastRowOrBeyond(csvLandLvUp, landLv); }

const ConfigManager::CSVHouse* ConfigManager::GetHouseBaseByLv(int32_t houseLv) const {
  return FindById(csvHouses, houseLv);
}
const ConfigManager::CSVCar* ConfigManager::GetCarBaseByLv(int32_t carLv) const { return FindById(csvCar, carLv); }
const ConfigManager::CSVClothes* ConfigManager::GetClothesBaseByLv(int32_t clothesLv) const {
  return FindById(csvClothes, clothesLv);
}

bool ConfigManager::IsHouseMaxLv(int32_t houseLv) const { return IsLastRowOrBeyond(csvHouses, houseLv); }
bool ConfigManager::IsCarMaxLv(int32_t carLv) const { return IsLastRowOrBeyond(csvCar, carLv); }
bool ConfigManager::IsClothesMaxLv(int32_t clothesLv) const { return IsLastRowOrBeyond(csvClothes, clothesLv); }

int32_t ConfigManager::GetPrestigeByHouseLvUp(int32_t lvTarget) const { return PrestigeOfStep(csvHouses, lvTarget); }
int32_t ConfigManager::GetPrestigeByCarLvUp(int32_t lvTarget) const { return PrestigeOfStep(csvCar, lvTarget); }
int32_t ConfigManager::GetPrestigeByClothesLvUp(int32_t lvTarget) const {
  return PrestigeOfStep(csvClothes, lvTarget);
}

std::vector<int32_t> ConfigManager::GetTaskSeeds(const std::vector<int32_t>& unlockSeeds,
                                                 std::span<const int32_t> landUpLv) const {
  std::vector<int32_t> seeds;
  // The limit is inclusive: with unlocked seeds 1, 2, 3 and one land whose row has seedLimit 1,
  // positions 0 and 1 pass and the result is 1, 2. A repeated seed is listed once but still takes
  // up a position.
  for (int32_t position = 0; position < static_cast<int32_t>(unlockSeeds.size()); ++position) {
    const int32_t seed = unlockSeeds[position];
    if (std::find(seeds.begin(), seeds.end(), seed) != seeds.end()) continue;
    for (const int32_t landLv : landUpLv) {
      // The land's row is taken by position; the seed's position, not its id, meets the limit.
      if (landLv < 0 || landLv >= static_cast<int32_t>(csvLandLvUp.size())) continue;
      if (position <= csvLandLvUp[landLv].seedLimit) {
        seeds.push_back(seed);
        // One land that allows the seed is enough; going on would add it again for the next such
        // land.
        break;
      }
    }
  }
  return seeds;
}

const ConfigManager::CSVSign* ConfigManager::GetSignInfoByDay(int32_t day) const { return FindById(csvSign, day); }

bool ConfigManager::IsLastDay(int32_t day) const { return IsLastRowOrBeyond(csvSign, day); }

void ConfigManager::RefreshHonourTitleByPrestige(int32_t prestigeTotal) {
  mHonourTitle = nullptr;
  mPreHonourTitle = nullptr;
  // Relies on thresholds that never fall from row to row. With 0, 100, 250 and a total of 120, the
  // walk leaves 100 as the held title and stops at 250 as the next, so prestigeNeed becomes 150. A
  // total equal to a threshold already holds that title.
  for (const CSVHonourTitle& title : csvHonourTitle) {
    if (title.prestige > prestigeTotal) {
      mHonourTitle = &title;
      break;
    }
    mPreHonourTitle = &title;
  }
  // Every threshold is reached, so the last title stands as both held and next.
  if (mHonourTitle == nullptr && mPreHonourTitle != nullptr) mHonourTitle = &csvHonourTitle.back();

  const int32_t next = mHonourTitle != nullptr ? mHonourTitle->prestige : 0;
  if (mPreHonourTitle != nullptr && mPreHonourTitle != mHonourTitle) {
    prestigeNeed = next - mPreHonourTitle->prestige;
  } else {
    // Taken when no title is held yet or when held and next are the same row; the value is then
    // the full threshold of that row, or 0 for an empty table.
    prestigeNeed = next;
  }
  engine::Log::Info("ConfigManager RefreshHonourTitleByPrestige  prestigeNeed = " + std::to_string(prestigeNeed) +
                    " curHonourTitle = " + std::to_string(mHonourTitle != nullptr ? mHonourTitle->id : -1));
}

int32_t ConfigManager::GetMaxHonourTitlePrestigeNeeded() const {
  // The last row stands for the maximum because thresholds rise in row order.
  return csvHonourTitle.empty() ? 0 : csvHonourTitle.back().prestige;
}

bool ConfigManager::IsHonourTitleMaxLv(int32_t lvCur) const { return IsLastRowOrBeyond(csvHonourTitle, lvCur); }
