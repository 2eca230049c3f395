// Arbitrary text through the CSV table: parsed, written back and parsed again, searched, and
// converted into records and back. The first byte picks the separator, the rest is the text.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/log.h"
#include "game/config/csv_helper.h"

namespace fuzz_csv {

enum class E_FuzzKind { Zero = 0, One = 1, Minus = -1 };
KIV_CSV_ENUM(E_FuzzKind, Zero, One, Minus)

struct FuzzRecord {
  int32_t id = 0;
  int64_t big = 0;
  float single = 0;
  double exact = 0;
  std::string text;
  std::vector<int32_t> ints;
  std::vector<int64_t> longs;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<std::string> words;
  bool flag = false;
  E_FuzzKind kind = E_FuzzKind::Zero;
  KIV_CSV_FIELDS(FuzzRecord, id, big, single, exact, text, ints, longs, floats, doubles, words, flag, kind)
};

using KivUtils::EasyCSV::CsvHelper;
using KivUtils::EasyCSV::CsvTable;

void Check(bool ok) {
  if (!ok) __builtin_trap();
}

template <class F>
bool SameNumber(F a, F b) {
  return (std::isnan(a) && std::isnan(b)) || a == b;
}

// The writer's text reads back as the same cells, each row padded to the widest one.
void CheckWriteReadsBack(const CsvTable& table, char separator) {
  const CsvTable::LineBreak lineBreak =
      table.DetectedLineBreak() == CsvTable::LineBreak::None ? CsvTable::LineBreak::CRLF : table.DetectedLineBreak();
  const std::string written = table.GetData(CsvTable::LineBreak::None, separator);
  Check(written == table.GetData(lineBreak, separator));
  CsvTable copy("copy", written, true, true);
  std::size_t width = 0;
  for (const auto& row : table.RawDataList()) width = std::max(width, row.size());
  Check(copy.RowCount() == table.RowCount());
  for (int r = 0; r < table.RowCount(); ++r) {
    CsvTable::Row padded = table.RawDataList()[r];
    padded.resize(width);
    Check(copy.RawDataList()[r] == padded);
  }
  Check(copy.GetData(lineBreak, separator) == written);
}

// Every id and column name finds a cell that holds it; every cell is found at or before itself.
void CheckIndicesAndSearch(const CsvTable& table) {
  for (int r = 0; r < table.RowCount(); ++r) {
    const CsvTable::Row& row = table.RawDataList()[r];
    if (!row.empty() && !row[0].empty()) Check(table.Read(table.GetRowByID(row[0]), 0) == row[0]);
    for (int c = 0; c < static_cast<int>(row.size()) && c < 8; ++c) {
      const auto found = table.FindValue(row[c]);
      Check(found.row >= 0 && (found.row < r || (found.row == r && found.column <= c)));
      Check(table.Read(found.row, found.column) == row[c]);
      Check(table.FindValue(row[c], {r, c}) == KivUtils::EasyCSV::CsvTableCoords(r, c));
    }
  }
  if (table.RowCount() > 0) {
    const CsvTable::Row& names = table.RawDataList()[0];
    for (const std::string& name : names)
      if (!name.empty()) Check(table.Read(0, table.GetColumnByColumnName(name)) == name);
  }
  Check(table.Read(table.RowCount(), 0).empty());
}

// Records written as CSV text read back with the same numbers, flags and kinds.
void CheckRecordsReadBack(const CsvTable& table, char separator) {
  const std::vector<FuzzRecord> records = CsvHelper::ConvertToList<FuzzRecord>(&table, 0);
  const std::string text = CsvHelper::ConvertToCsvString(records, std::string(1, separator));
  std::string reason;
  (void)CsvHelper::IsCsvStringValid<FuzzRecord>(text, reason);
  CsvTable back("back", text, true, true);
  const std::vector<FuzzRecord> again = CsvHelper::ConvertToList<FuzzRecord>(&back, 2);
  Check(again.size() == records.size());
  for (std::size_t i = 0; i < records.size(); ++i) {
    Check(again[i].id == records[i].id && again[i].big == records[i].big);
    Check(SameNumber(again[i].single, records[i].single) && SameNumber(again[i].exact, records[i].exact));
    Check(again[i].flag == records[i].flag && again[i].kind == records[i].kind);
  }
}

// The settings reader and the readers by id take the same cells as the readers by position.
void CheckSettingsAndIds(const CsvTable& table) {
  std::optional<FuzzRecord> settings;
  CsvHelper::ConvertToObject(&table, settings);
  Check(settings.has_value());
  for (int r = 0; r < table.RowCount() && r < 16; ++r) {
    const std::string id = table.Read(r, 0);
    if (id.empty()) continue;
    const FuzzRecord byId = CsvHelper::PaddingData<FuzzRecord>(&table, id);
    const FuzzRecord byRow = CsvHelper::PaddingData<FuzzRecord>(&table, table.GetRowByID(id));
    Check(byId.id == byRow.id && byId.text == byRow.text && byId.words == byRow.words && byId.kind == byRow.kind);
  }
}

}  // namespace fuzz_csv

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)quiet;
  if (size == 0) return 0;
  static constexpr char kSeparators[] = {',', ';', '\t', '|'};
  const char separator = kSeparators[data[0] % 4];
  const std::string_view text(reinterpret_cast<const char*>(data) + 1, size - 1);

  using fuzz_csv::CsvHelper;
  using fuzz_csv::CsvTable;
  CsvHelper::Init(separator);
  CsvTable table("fuzz", text, true, true);
  fuzz_csv::CheckWriteReadsBack(table, separator);
  fuzz_csv::CheckIndicesAndSearch(table);
  fuzz_csv::CheckRecordsReadBack(table, separator);
  fuzz_csv::CheckSettingsAndIds(table);
  CsvHelper::Init(CsvTable::DEFAULT_SEPARATOR);
  return 0;
}
