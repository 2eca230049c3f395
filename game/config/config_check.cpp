/*
 * Compares loaded config tables with the rules the game relies on and collects each breach as a
 * ConfigProblem instead of stopping at the first. CheckConfig hands a Checker the converted
 * records of a ConfigManager; the Checker also looks up the raw cells of the same tables in
 * CsvHelper's registry, so records and registry must come from one load. CheckConfigTexts does
 * that load itself through a wrapped loader, searches the raw texts for slips that parsing hides,
 * and then runs CheckConfig. Within the Checker, the cell pass over a table comes first: it yields
 * the row list and the missing columns that the later range and order checks of that table need.
 */
#include "game/config/config_check.h"

#include <algorithm>

#include <array>
#include <charconv>
#include <set>
#include <string_view>

#include "game/config/csv_helper.h"
#include "game/config/reward_text.h"
#include "game/core/data_save.h"

using namespace KivUtils::EasyCSV;

namespace {

// Counted from 0: row 0 holds the column names and row 1 the types. Reports count from 1, so the
// first data row shows as row 3.
constexpr int kFirstDataRow = 2;
constexpr int kSeedCount = DataSave::kSeedCount;  // seed ids index the record's seed arrays
constexpr int kSignDays = 7;
// The exact row count asked of CSVClothes; houses and cars pass 0, which allows any number of
// levels.
constexpr int kClothesLevels = 8;
// One harvest at the top level with every estate bonus pays at most this: six lands of it, the
// rice buyer's reference and the coin and harvest sums all stay within 32 bits.
constexpr double kMaxHarvest = 100'000'000;
constexpr std::size_t kMaxTextCell = 256;           // names and texts shown on a panel
constexpr std::size_t kMaxTableBytes = ConfigManager::kMaxTableBytes;
// The word of the type row (row 2) for each kind of field.
const char* TypeWord(CsvFieldKind kind) {
  // A kind without a word gives nullptr, and CheckHeader then leaves that column's type cell
  // unchecked.
  switch (kind) {
    case CsvFieldKind::Int32: return "int";
    case CsvFieldKind::String: return "string";
    default: return nullptr;
  }
}
// Makes a cell fit for a one-line report: a NUL becomes the two characters \0, and only the first
// 60 bytes are kept. A cell of exactly 60 bytes shows whole; one of 61 shows 60 and "...".
std::string Shown(const std::string& cell) {
  std::string shown;
  for (char c : cell.substr(0, 60)) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
  return cell.size() > 60 ? shown + "..." : shown;
}  // one farmer skin per level, "DGSkin/boy1" to "DGSkin/boy8"
// E_RandomEventType in value order: the row at position N is event type N.
constexpr std::array<std::string_view, 4> kEventTypes = {"Deinsectization", "Fertilization", "DiveBird", "SellRice"};

// The whole text must be the number: "30" passes, while "30%", " 30", "+30", "" and values beyond
// 32 bits are refused. "-5" does parse, so callers that want no negatives check the range
// themselves.
bool ParseWhole(std::string_view text, int32_t& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size() && !text.empty();
}

// The pieces are views into `text`, so its characters must outlive them. N separators give N+1
// pieces, empty ones included: "coin_yieldRate_-_20" gives four, "a," gives "a" and "", and an
// empty text gives one empty piece.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> pieces;
  for (auto at = text.find(separator); at != std::string_view::npos; at = text.find(separator)) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.push_back(text);
  return pieces;
}

// Reports on the tables of one load. Data rows are the rows from 2 on whose cell 0 is not empty, the
// same rows the record lists were made from, so record i comes from data row i.
class Checker {
 public:
  // Keeps references only, so both arguments must outlive the Checker.
  Checker(const ConfigManager& config, const CSVRoot& root) : mConfig(config), mRoot(root) {}

  // The order of the calls decides just the order of the reports, because checks that span tables
  // read the other table's records from mConfig. The result is moved out, so a Checker is good for
  // one run.
  std::vector<ConfigProblem> Run() {
    CheckRoot();
    CheckSeeds();
    CheckSeedLevels();
    CheckLand();
    CheckEstate<CSVHouse>("CSVHouse", mConfig.csvHouses, 0);
    CheckEstate<CSVCar>("CSVCar", mConfig.csvCar, 0);
    CheckEstate<CSVClothes>("CSVClothes", mConfig.csvClothes, kClothesLevels);
    CheckTitles();
    CheckSign();
    CheckEvents();
    CheckTasks();
    CheckSettings();
    return std::move(mProblems);
  }

 private:
  // `row` is counted from 1, as an editor shows it; 0 stands for the table as a whole. Callers
  // holding an index from 0 add 1 first.
  void Add(const std::string& table, int row, const std::string& column, const std::string& value,
           const std::string& message) {
    mProblems.push_back({table, row, column, value, message});
  }

  void CheckRoot() {
    for (const std::string& path : mRoot.missingTexts) {
      if (path == ConfigManager::kRootPath) {
        Add("CSVRoot", 0, "", "", "the table list " + path + " is missing");
      } else {
        Add("CSVRoot", 0, "", "", path + " is listed but was not found");
      }
    }
  }

  // The registered table, or nullptr after reporting it missing.
  const CsvTable* Table(const std::string& name) {
    // Taken from the registry rather than mConfig, because empty cells, extra cells and text that
    // does not convert can be seen only in the raw table.
    const CsvTable* table = CsvHelper::Get(name).get();
    if (table == nullptr) Add(name, 0, "", "", "table missing (not in the CSVRoot list or not readable)");
    return table;
  }

  // Every column of T is there and every cell converts to its field's type; gives the data rows.
  // Row 1 names each column once and only columns the game reads; row 2 gives their types.
  template <CsvRecord T>
  void CheckHeader(const CsvTable& table) {
    const std::string& name = table.Name();
    // Row 0 is read next, so a table without rows has to leave here.
    if (table.RowCount() == 0) return;
    const auto& header = table.RawDataList()[0];
    std::map<std::string, int> seen;
    for (const std::string& column : header) {
      // The three bytes are the UTF-8 byte-order mark. A cell holding nothing else counts as
      // unnamed, and a name behind the mark is compared without it; CheckCells reports the mark
      // itself.
      if (column.empty() || column == "\xEF\xBB\xBF") continue;
      std::string plain = column.starts_with("\xEF\xBB\xBF") ? column.substr(3) : column;
      // Testing for exactly 2 reports a repeated name once, even when it appears three times or
      // more.
      if (++seen[plain] == 2) Add(name, 1, Shown(plain), "", "column named twice: the game reads only the last");
      bool known = false;
      ForEachCsvField<T>([&](const auto& field) { known = known || plain == field.name; });
      if (!known) Add(name, 1, Shown(plain), "", "unknown column: the game does not read it");
    }
    if (table.RowCount() < 2) return;
    const auto& types = table.RawDataList()[1];
    ForEachCsvField<T>([&](const auto& field) {
      using M = typename std::decay_t<decltype(field)>::Member;
      const char* word = TypeWord(CsvKindOf<M>());
      const int column = table.GetColumnByColumnName(field.name);
      // An absent column is left to CheckCells, which reports it as missing.
      if (word == nullptr || column < 0) return;
      // The type row may be shorter than the name row; a type cell that is not there counts as
      // empty and is reported.
      const std::string given = column < static_cast<int>(types.size()) ? types[column] : "";
      if (given != word) Add(name, 2, field.name, Shown(given), std::string("the type row should say ") + word);
    });
  }

  // Returns the indices, counted from 0, of the rows with an id. Callers use rows[i] to find the
  // line that record i came from, so this list must follow the same skipping rule as the record
  // lists.
  template <CsvRecord T>
  std::vector<int> CheckCells(const CsvTable& table) {
    const std::string& name = table.Name();
    CheckHeader<T>(table);
    ForEachCsvField<T>([&](const auto& field) {
      if (table.GetColumnByColumnName(field.name) >= 0) return;
      Add(name, 1, field.name, "", "column missing");
      // Remembered so that IdsInOrder, NeverFalls and NamesGiven stay silent about the column
      // instead of reporting its default value on every row.
      mMissingColumns.insert(name + "." + field.name);
    });
    // The mark can show in two ways: as the table's own flag, or still in front of the first cell.
    if (table.HadByteOrderMark() || table.Read(0, 0).starts_with("\xEF\xBB\xBF")) {
      Add(name, 1, "", "", "the text starts with a UTF-8 byte-order mark (dropped at load; save the file without it)");
    }
    std::vector<int> rows;
    for (int row = kFirstDataRow; row < table.RowCount(); ++row) {
      if (table.Read(row, 0).empty()) {
        CheckSkippedRow(table, row);
        // Adding a skipped row to `rows` would shift every later record to the wrong line number.
        continue;
      }
      rows.push_back(row);
      ForEachCsvField<T>([&](const auto& field) { CheckCell<T>(table, row, field); });
      const auto& cells = table.RawDataList()[row];
      // With 3 names and a row of 5 cells, cells 3 and 4 have no column. The first one that is not
      // empty is reported, and the break keeps it to one report per row; trailing empty cells
      // pass.
      const std::size_t named = table.RawDataList()[0].size();
      for (std::size_t c = named; c < cells.size(); ++c) {
        if (cells[c].empty()) continue;
        Add(name, row + 1, "", Shown(cells[c]),
            std::to_string(cells.size()) + " cells but the first row names " + std::to_string(named) +
                " columns: the extra cells are not read");
        break;
      }
    }
    return rows;
  }

  // Reports at most one problem per cell: the tests run from empty to NUL to length to conversion,
  // and the first that fails ends the check.
  template <CsvRecord T, class Field>
  void CheckCell(const CsvTable& table, int row, const Field& field) {
    using M = typename Field::Member;
    if (table.GetColumnByColumnName(field.name) < 0) return;
    const std::string cell = table.Read(row, std::string(field.name));
    if (cell.empty()) {
      // An empty text passes here, since it may be allowed; NamesGiven and CheckEvents report the
      // texts that must be filled.
      if (CsvKindOf<M>() != CsvFieldKind::String) Add(table.Name(), row + 1, field.name, "", "empty cell (reads as 0)");
      return;
    }
    if (cell.find('\0') != std::string::npos) {
      Add(table.Name(), row + 1, field.name, Shown(cell), "holds a NUL character, which ends the text on screen");
      return;
    }
    // Counts bytes, not characters: 256 pass and 257 are reported, and a character of three UTF-8
    // bytes counts three times.
    if (CsvKindOf<M>() == CsvFieldKind::String && cell.size() > kMaxTextCell) {
      Add(table.Name(), row + 1, field.name, Shown(cell),
          std::to_string(cell.size()) + " bytes; a text is at most " + std::to_string(kMaxTextCell));
      return;
    }
    // The conversion writes into a throwaway record, so the loaded config stays untouched; a cell
    // that does not convert shows itself by the exception.
    T temp{};
    try {
      CsvHelper::ConvertFieldValue(field, temp, cell);
    } catch (const std::exception&) {
      Add(table.Name(), row + 1, field.name, cell,
          CsvKindOf<M>() == CsvFieldKind::Int32 ? "not a 32-bit whole number" : "does not convert to " + CsvTypeName<M>());
    }
  }

  // A row without an id is skipped by the game; only a row with something else in it is a slip.
  void CheckSkippedRow(const CsvTable& table, int row) {
    // A row whose cells are all empty gives no report. The first filled cell gives one, placed
    // under the name of column 0, where the id belongs.
    const auto& cells = table.RawDataList()[row];
    for (const std::string& cell : cells) {
      if (!cell.empty()) {
        Add(table.Name(), row + 1, table.Read(0, 0), "", "row without an id in cell 0 is skipped");
        return;
      }
    }
  }

  // Checks of a column that is not there would only repeat its default value.
  bool Missing(const std::string& table, const std::string& column) const {
    return mMissingColumns.contains(table + "." + column);
  }

  // `get` picks the id out of a record. Each id is compared with its own position, not with the id
  // before it: 0, 1, 3, 4 reports both 3 (expected 2) and 4 (expected 3).
  template <class Row, class Get>
  void IdsInOrder(const std::string& table, const std::vector<int>& rows, const std::vector<Row>& records,
                  const std::string& column, Get get) {
    if (Missing(table, column)) return;
    for (std::size_t i = 0; i < records.size() && i < rows.size(); ++i) {
      const int32_t id = get(records[i]);
      if (id != static_cast<int32_t>(i)) {
        Add(table, rows[i] + 1, column, std::to_string(id),
            "expected " + std::to_string(i) + ": ids count up from 0 in row order");
      }
    }
  }

  // Compares neighbours only, and equal values pass. In 0, 50, 40, 45 the 40 is reported, but 45
  // is not, since it is measured against 40.
  template <class Row, class Get>
  void NeverFalls(const std::string& table, const std::vector<int>& rows, const std::vector<Row>& records,
                  const std::string& column, Get get) {
    if (Missing(table, column)) return;
    for (std::size_t i = 1; i < records.size() && i < rows.size(); ++i) {
      const int32_t before = get(records[i - 1]);
      const int32_t now = get(records[i]);
      if (now < before) {
        Add(table, rows[i] + 1, column, std::to_string(now),
            "falls below the row before (" + std::to_string(before) + "); cumulative values never fall");
      }
    }
  }

  template <class Row>
  void NamesGiven(const std::string& table, const std::vector<int>& rows, const std::vector<Row>& records) {
    if (Missing(table, "name")) return;
    for (std::size_t i = 0; i < records.size() && i < rows.size(); ++i) {
      if (records[i].name.empty()) Add(table, rows[i] + 1, "name", "", "empty name");
    }
  }

  // `why` becomes the whole message. `i` must be a valid index of `rows`, which is read only when
  // the value is too low.
  void AtLeast(const std::string& table, const std::vector<int>& rows, std::size_t i, const std::string& column,
               int32_t value, int32_t lowest, const std::string& why) {
    if (value < lowest) Add(table, rows[i] + 1, column, std::to_string(value), why);
  }

  void CheckSeeds() {
    const CsvTable* table = Table("CSVSeedBase");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVSeedBase>(*table);
    const auto& seeds = mConfig.csvSeedBase;
    // A wrong count does not end the check; the rows that are there are still examined.
    if (seeds.size() != kSeedCount) {
      Add("CSVSeedBase", 0, "", "", std::to_string(seeds.size()) + " seeds; the game has " +
                                        std::to_string(kSeedCount) + " (ids 0 to " + std::to_string(kSeedCount - 1) + ")");
    }
    IdsInOrder("CSVSeedBase", rows, seeds, "id", [](const CSVSeedBase& r) { return r.id; });
    NamesGiven("CSVSeedBase", rows, seeds);
    // Zero land levels switches off the upper bound for landLimit below: CheckLand reports the
    // empty table once, and the seeds do not repeat it.
    const int32_t landLevels = static_cast<int32_t>(mConfig.csvLandLvUp.size());
    for (std::size_t i = 0; i < seeds.size(); ++i) {
      const CSVSeedBase& seed = seeds[i];
      AtLeast("CSVSeedBase", rows, i, "growthTime", seed.growthTime, 1, "a growth time of at least 1 second");
      AtLeast("CSVSeedBase", rows, i, "yield", seed.yield, 0, "a yield is never negative");
      AtLeast("CSVSeedBase", rows, i, "unLockPrice", seed.unLockPrice, 0, "a price is never negative");
      // Computed as double, because the product can pass 32 bits. A yield of 1000 with a top yield
      // rate of 50 and estate bonuses of 30 gives 1000 * 150 / 100 * 130 / 100 = 1950.
      const double harvest = static_cast<double>(seed.yield) * (MaxYieldRate(seed.id) + 100) / 100 *
                             (MaxOnlineBonus() + 100) / 100;
      if (harvest > kMaxHarvest) {
        Add("CSVSeedBase", rows[i] + 1, "yield", std::to_string(seed.yield),
            "a harvest at the top level with every bonus would pay " + std::to_string(static_cast<int64_t>(harvest)) +
                " coins; at most 100000000 keep the coin sums within 32 bits");
      }
      // landLimit is an index into the land levels: with 5 levels, 0 to 4 pass and 5 is reported.
      if (seed.landLimit < 0 || (landLevels > 0 && seed.landLimit >= landLevels)) {
        Add("CSVSeedBase", rows[i] + 1, "landLimit", std::to_string(seed.landLimit),
            "no such land level (0 to " + std::to_string(landLevels - 1) + ")");
      }
    }
  }

  // The highest rate among the seed's level rows. The search starts from 0, so a seed without
  // rows, or with negative rates only, counts as having no bonus.
  double MaxYieldRate(int32_t seed) const {
    double top = 0;
    for (const CSVSeedLvUp& level : mConfig.SeedLvUpRows())
      if (level.seedId == seed) top = std::max(top, static_cast<double>(level.yieldRate));
    return top;
  }
  // Adds the best row of each estate table, wherever it stands, because a player holds one level
  // of each at the same time. An empty table adds 0.
  double MaxOnlineBonus() const {
    auto top = [](const auto& rows) {
      double best = 0;
      for (const auto& row : rows) best = std::max(best, static_cast<double>(row.onlineEarnings));
      return best;
    };
    return top(mConfig.csvHouses) + top(mConfig.csvCar) + top(mConfig.csvClothes);
  }

  void CheckSeedLevels() {
    const CsvTable* table = Table("CSVSeedLvUp");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVSeedLvUp>(*table);
    const auto& levels = mConfig.SeedLvUpRows();
    // Points into `levels`, whose records stay in place during the loop. Both maps are kept per
    // seed, so rows of different seeds may be mixed as long as each seed's own rows are in order.
    std::map<int32_t, const CSVSeedLvUp*> last;
    std::map<int32_t, int32_t> count;
    for (std::size_t i = 0; i < levels.size() && i < rows.size(); ++i) {
      const CSVSeedLvUp& level = levels[i];
      const int row = rows[i] + 1;
      if (level.seedId < 0 || level.seedId >= kSeedCount) {
        Add("CSVSeedLvUp", row, "seedId", std::to_string(level.seedId), "no such seed");
        // A row of an unknown seed is neither counted nor remembered, so it cannot disturb the
        // checks of the others.
        continue;
      }
      // Counts the rows met for this seed, starting from 0. Levels 0, 2, 3 therefore give two
      // reports: 2 (expected 1) and 3 (expected 2).
      const int32_t position = count[level.seedId]++;
      if (level.seedLv != position) {
        Add("CSVSeedLvUp", row, "seedLv", std::to_string(level.seedLv),
            "expected " + std::to_string(position) + ": a seed's levels count up from 0 in row order");
      }
      // The lookup inserts a null pointer for a seed not met before, so its first level has
      // nothing to be compared with.
      if (const CSVSeedLvUp* before = last[level.seedId]) {
        if (level.upNeed < before->upNeed) {
          Add("CSVSeedLvUp", row, "upNeed", std::to_string(level.upNeed),
              "falls below the seed's level before (" + std::to_string(before->upNeed) + "); cumulative values never fall");
        }
        if (level.yieldRate < before->yieldRate) {
          Add("CSVSeedLvUp", row, "yieldRate", std::to_string(level.yieldRate),
              "falls below the seed's level before (" + std::to_string(before->yieldRate) + ")");
        }
      }
      // Set even after a report, so the next level is compared with the row directly before it for
      // that seed.
      last[level.seedId] = &level;
    }
    // A seed without any row never turns up in the loop above, so it has to be searched for by id.
    for (int32_t seed = 0; seed < kSeedCount; ++seed) {
      if (!mConfig.csvSeedLvUPDic.contains(seed)) {
        Add("CSVSeedLvUp", 0, "", "", "no level rows for seed " + std::to_string(seed));
      }
    }
  }

  void CheckLand() {
    const CsvTable* table = Table("CSVLandLvUp");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVLandLvUp>(*table);
    const auto& land = mConfig.csvLandLvUp;
    if (land.empty()) {
      Add("CSVLandLvUp", 0, "", "", "no land level; the game needs level 0");
      // The checks below read land[0], so an empty table must stop here.
      return;
    }
    IdsInOrder("CSVLandLvUp", rows, land, "id", [](const CSVLandLvUp& r) { return r.id; });
    NeverFalls("CSVLandLvUp", rows, land, "upNeed", [](const CSVLandLvUp& r) { return r.upNeed; });
    NamesGiven("CSVLandLvUp", rows, land);
    AtLeast("CSVLandLvUp", rows, 0, "seedLimit", land[0].seedLimit, 0,
            "land level 0 must allow seed 0, or no task can be drawn");
    for (std::size_t i = 0; i < land.size(); ++i) {
      // seedLimit is the id of a seed, not a number of seeds, so the highest value that passes is
      // kSeedCount - 1.
      if (land[i].seedLimit >= kSeedCount) {
        Add("CSVLandLvUp", rows[i] + 1, "seedLimit", std::to_string(land[i].seedLimit),
            "beyond the last seed (" + std::to_string(kSeedCount - 1) + ")");
      }
      if (i > 0 && land[i].seedLimit < land[i - 1].seedLimit) {
        Add("CSVLandLvUp", rows[i] + 1, "seedLimit", std::to_string(land[i].seedLimit),
            "falls below the level before (" + std::to_string(land[i - 1].seedLimit) + ")");
      }
      // -99 passes and -100 is reported.
      AtLeast("CSVLandLvUp", rows, i, "growthTimeRate", land[i].growthTimeRate, -99,
              "a rate of -100 or less leaves no growth time");
    }
  }

  // Serves houses, cars and clothes alike; Row needs the members id, upNeed, prestige and name. An
  // `exactCount` of 0 means that the number of levels is free.
  template <class Row>
  void CheckEstate(const std::string& name, const std::vector<Row>& levels, std::size_t exactCount) {
    const CsvTable* table = Table(name);
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<Row>(*table);
    if (levels.empty()) {
      Add(name, 0, "", "", "no level; the game needs level 0");
      return;
    }
    if (exactCount != 0 && levels.size() != exactCount) {
      Add(name, 0, "", "", std::to_string(levels.size()) + " levels; there are " + std::to_string(exactCount) +
                               " (one per farmer skin)");
    }
    IdsInOrder(name, rows, levels, "id", [](const Row& r) { return r.id; });
    NeverFalls(name, rows, levels, "upNeed", [](const Row& r) { return r.upNeed; });
    NeverFalls(name, rows, levels, "prestige", [](const Row& r) { return r.prestige; });
    NamesGiven(name, rows, levels);
  }

  void CheckTitles() {
    const CsvTable* table = Table("CSVHonourTitle");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVHonourTitle>(*table);
    const auto& titles = mConfig.csvHonourTitle;
    if (titles.empty()) {
      Add("CSVHonourTitle", 0, "", "", "no title; the HUD needs one held from prestige 0");
      return;
    }
    IdsInOrder("CSVHonourTitle", rows, titles, "id", [](const CSVHonourTitle& r) { return r.id; });
    NamesGiven("CSVHonourTitle", rows, titles);
    // With 8 titles and 7 car levels, title 7 would have no car level to match, so each estate
    // table with fewer rows than there are titles gets its own report. More levels than titles is
    // fine.
    const std::pair<const char*, std::size_t> estates[] = {
        {"CSVHouse", mConfig.csvHouses.size()}, {"CSVCar", mConfig.csvCar.size()}, {"CSVClothes", mConfig.csvClothes.size()}};
    for (const auto& [estate, count] : estates) {
      if (titles.size() > count) {
        Add("CSVHonourTitle", 0, "", "", std::to_string(titles.size()) + " titles but " + estate + " has " +
                                             std::to_string(count) + " levels; a title's id is a level of each estate table");
      }
    }
    // titles[0] exists here because an empty table has already returned.
    if (titles[0].prestige != 0) {
      Add("CSVHonourTitle", rows[0] + 1, "prestige", std::to_string(titles[0].prestige),
          "the first title needs this much prestige (house, car and clothes at level 0); a new player has 0");
    }
  }

  void CheckSign() {
    const CsvTable* table = Table("CSVSign");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVSign>(*table);
    const auto& days = mConfig.csvSign;
    // A wrong number of days is reported, and the rewards of the rows present are still checked.
    if (days.size() != kSignDays) {
      Add("CSVSign", 0, "", "", std::to_string(days.size()) + " days; the sign-in has " + std::to_string(kSignDays));
    }
    IdsInOrder("CSVSign", rows, days, "id", [](const CSVSign& r) { return r.id; });
    for (std::size_t i = 0; i < days.size() && i < rows.size(); ++i) {
      // fuzz/sign_reward_fuzz.cpp requires the sign-in calendar to pay an amount exactly when this
      // test takes the text, so the two must change together.
      if (!RewardText::Parse(days[i].reward)) {
        Add("CSVSign", rows[i] + 1, "reward", days[i].reward, "not of the form kind:count (\"coin:200\")");
      }
    }
  }

  void CheckEvents() {
    const CsvTable* table = Table("CSVEvent");
    if (table == nullptr) return;
    const std::vector<int> rows = CheckCells<CSVEvent>(*table);
    const auto& events = mConfig.csvEvent;
    if (events.size() != kEventTypes.size()) {
      Add("CSVEvent", 0, "", "", std::to_string(events.size()) + " events; there are " +
                                     std::to_string(kEventTypes.size()) +
                                     " (Deinsectization, Fertilization, DiveBird, SellRice, in this order)");
    }
    for (std::size_t i = 0; i < events.size() && i < rows.size(); ++i) {
      const CSVEvent& event = events[i];
      const int row = rows[i] + 1;
      // The type may be given as the name or as the number: row 2 takes "DiveBird" or "2". Rows
      // beyond the known types are not tested here, as the count above already reports them.
      if (i < kEventTypes.size() && event.type != kEventTypes[i] && event.type != std::to_string(i)) {
        Add("CSVEvent", row, "type", event.type,
            "expected " + std::string(kEventTypes[i]) + ": the row at position N is event type N");
      }
      // Whether the row is the rice sale follows from its position, not from its type cell, so a
      // misspelled type does not bring a second report about cmd.
      CheckCmd(row, event, i < kEventTypes.size() && kEventTypes[i] == "SellRice");
      for (const auto& [column, text] : {std::pair{"title", &event.title}, std::pair{"btnDesc", &event.btnDesc},
                                         std::pair{"eventDesc", &event.eventDesc}}) {
        if (text->empty()) Add("CSVEvent", row, column, "", "empty text");
      }
    }
  }

  // "null", or items joined by ","; an item's fields are joined by "_", and an item whose second
  // field is "yieldRate" gives the amount: sign "-" (loss) or "+" (gain), then a whole percentage.
  void CheckCmd(int row, const CSVEvent& event, bool isSellRice) {
    if (event.cmd == "null") {
      // Only the rice sale has an amount without a yieldRate item: "null" pays it the reference
      // yield, as fuzz/event_cmd_fuzz.cpp checks.
      if (!isSellRice) Add("CSVEvent", row, "cmd", event.cmd, "no amount: the dialog would show the previous event's");
      return;
    }
    bool amount = false;
    // The first malformed item ends the check, so a cmd gives at most one report. A trailing comma
    // leaves an empty last item, which counts as malformed.
    for (std::string_view item : Split(event.cmd, ',')) {
      const std::vector<std::string_view> fields = Split(item, '_');
      if (fields.size() < 2 || fields[0].empty() || fields[1].empty()) {
        Add("CSVEvent", row, "cmd", event.cmd, "item \"" + std::string(item) + "\" is not of the form name_kind_...");
        return;
      }
      // For other kinds only the first two fields are looked at; whatever follows them passes.
      if (fields[1] != "yieldRate") continue;
      int32_t percent = 0;
      // The field count is tested first, because fields[2] and fields[3] exist only if it holds.
      // "coin_yieldRate_-_20" passes; "coin_yieldRate_20" has three fields and is refused, and so
      // is a percentage of 101.
      if (fields.size() != 4 || (fields[2] != "-" && fields[2] != "+") || !ParseWhole(fields[3], percent) ||
          percent < 0 || percent > 100) {
        Add("CSVEvent", row, "cmd", event.cmd,
            "item \"" + std::string(item) + "\" is not of the form name_yieldRate_-_30 (sign - or +, percent 0 to 100)");
        return;
      }
      amount = true;
    }
    // Reached when every item is well formed but none gives an amount.
    if (!amount) Add("CSVEvent", row, "cmd", event.cmd, "no yieldRate item: the event would have no amount");
  }

  void CheckTasks() {
    // Tasks have no rules between rows, so the returned row list is not needed.
    if (const CsvTable* table = Table("CSVTask")) CheckCells<CSVTask>(*table);
  }

  void CheckSettings() {
    const CsvTable* table = Table("CSVConfig");
    if (table == nullptr) return;
    // This table lies on its side: each row is one setting, with its name in cell 0 and its value
    // in this column. CheckCells, which expects one column per field, does not fit it.
    const std::string column = "objectValue";
    if (table->GetColumnByColumnName(column) < 0) {
      Add("CSVConfig", 1, column, "", "column missing");
      return;
    }
    // Driven by the fields of CSVConfig, so a setting the table lacks is found, while a row that
    // matches no field goes unmentioned. A return inside the lambda ends the check of one setting,
    // not of the table.
    ForEachCsvField<CSVConfig>([&](const auto& field) {
      const std::string name(field.name);
      const int row = table->GetRowByID(name);
      const std::string cell = table->Read(name, column);
      if (row < 0 || cell.empty()) {
        // A setting without a row is reported for the whole table (row 0), one with an empty cell
        // at its own line.
        Add("CSVConfig", row < 0 ? 0 : row + 1, column, "", "no value for " + name);
        return;
      }
      CSVConfig temp;
      try {
        CsvHelper::ConvertFieldValue(field, temp, cell);
      } catch (const std::exception&) {
        Add("CSVConfig", row + 1, column, cell, "not a 32-bit whole number (" + name + ")");
        return;
      }
      const int32_t value = temp.*(field.member);
      // The offline payout divides by the interval.
      const int32_t lowest = name == "offlineInterval" ? 1 : 0;
      if (value < lowest) {
        Add("CSVConfig", row + 1, column, cell, name + " is at least " + std::to_string(lowest));
      }
    });
  }

  const ConfigManager& mConfig;
  const CSVRoot& mRoot;
  std::vector<ConfigProblem> mProblems;
  // Filled by CheckCells and read through Missing, so the cell pass must come before any check
  // that asks about a column.
  std::set<std::string> mMissingColumns;  // "table.column"
};

}  // namespace

// Gives lines such as CSVSeedBase row 5 yield="-3": a yield is never negative. Row 0 is left out,
// and a value is shown only together with a column.
std::string ConfigProblem::ToString() const {
  std::string line = table;
  if (row > 0) line += " row " + std::to_string(row);
  if (!column.empty()) {
    line += " " + column;
    if (!value.empty()) line += "=\"" + value + "\"";  // an empty cell shows as the column alone
  }
  return line + ": " + message;
}

// The registry must still hold the tables `config` was made from: the Checker finds them there by
// name, and a later load or Clear would set the records against other cells.
std::vector<ConfigProblem> CheckConfig(const ConfigManager& config, const CSVRoot& root) {
  return Checker(config, root).Run();
}

namespace {
// The table reader drops a last line that has no line break after it and ends in an empty cell,
// with all its cells; the game keeps that rule, so the check names such a line before it is lost.
void CheckDroppedLastLine(const std::string& path, const std::string& text, std::vector<ConfigProblem>& out) {
  // A text that ends in a line break has no unfinished last line to lose.
  if (text.empty() || text.back() == '\n' || text.back() == '\r') return;
  const std::size_t lineStart = text.find_last_of("\r\n");
  const std::string last = lineStart == std::string::npos ? text : text.substr(lineStart + 1);
  // A comma at the very end means that the last cell is empty, as in "3,200,".
  if (last.empty() || last.back() != ',') return;
  if (std::count(last.begin(), last.end(), '"') % 2 != 0) return;  // the comma sits inside quotes
  int line = 1;
  // Counts only '\n', so a "\r\n" pair is one line: in "a\nb\n3," the last line is number 3.
  for (char c : text.substr(0, lineStart == std::string::npos ? 0 : lineStart + 1))
    if (c == '\n') ++line;
  const std::size_t slash = path.find_last_of('/');
  const std::string table = slash == std::string::npos ? path : path.substr(slash + 1);
  out.push_back({table, line, "", last,
                 "the last line ends with an empty cell and has no line break after it, so it is dropped; "
                 "end the file with a line break"});
}
}  // namespace

namespace {
// Keeps what follows the last slash: "config/CSVSign" gives "CSVSign". A path without a slash is
// returned whole.
std::string TableOf(const std::string& path) {
  const std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A quote that opens a cell and never closes makes the rest of the file one cell: the tables then
// only miss rows, far from the cause.
void CheckQuotes(const std::string& path, const std::string& text, std::vector<ConfigProblem>& out) {
  bool open = false;
  int line = 1, openedAt = 0;
  for (char c : text) {
    if (c == '"') {
      // A doubled quote inside a quoted cell flips the state twice and so leaves it as it was;
      // only an odd number of quotes ends with `open` set. Line breaks inside quotes are counted
      // too, so the number matches the file.
      open = !open;
      if (open) openedAt = line;
    } else if (c == '\n') {
      ++line;
    }
  }
  if (open) out.push_back({TableOf(path), openedAt, "", "", "a quote opened on this line is never closed"});
}
}  // namespace

std::vector<ConfigProblem> CheckConfigTexts(const ConfigTextLoader& texts) {
  std::vector<std::pair<std::string, std::string>> read;
  std::vector<ConfigProblem> problems;
  std::set<std::string> tooLarge;
  // Passes texts through to the loader of the tables while keeping a copy of each for the raw
  // checks below. It captures locals by reference, so it must not be called after this function
  // returns.
  ConfigTextLoader recording = [&](const std::string& path) {
    std::optional<std::string> text = texts(path);
    if (text && text->size() > kMaxTableBytes) {
      // Parsed, a table of tens of megabytes takes gigabytes; nothing the game needs is that large.
      problems.push_back({TableOf(path), 0, "", "",
                          std::to_string(text->size()) + " bytes; a table is at most " + std::to_string(kMaxTableBytes)});
      tooLarge.insert(path);
      // An oversized text is handed on as not found, which keeps it from being parsed. A text of
      // exactly the limit still goes through.
      return std::optional<std::string>();
    }
    if (text) read.emplace_back(path, *text);
    return text;
  };
  // Empties the shared registry, so that a table left from an earlier load cannot stand in for one
  // this load fails to provide. Callers lose whatever was registered before.
  CsvHelper::Clear();
  ConfigManager config;
  CSVRoot root = config.LoadTables(recording);
  // The size has been reported already; left in the list, the path would also be reported by
  // CheckRoot as not found.
  std::erase_if(root.missingTexts, [&](const std::string& path) { return tooLarge.count(path) != 0; });
  for (const auto& [path, text] : read) {
    // The root is the list of tables, not a table, so the raw text checks leave it out.
    if (path == ConfigManager::kRootPath) continue;
    CheckDroppedLastLine(path, text, problems);
    CheckQuotes(path, text, problems);
  }
  // Has to follow LoadTables, which provides the records and the root this compares. Its findings
  // come last, after those about size and raw text.
  std::vector<ConfigProblem> rest = CheckConfig(config, root);
  problems.insert(problems.end(), rest.begin(), rest.end());
  return problems;
}
