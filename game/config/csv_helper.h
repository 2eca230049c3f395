#pragma once
// The process-wide registry of named CSV tables, and the conversion between table rows and typed
// records: each listed public field of a record is filled from the cell in the column of the same
// name. Records declare their fields with KIV_CSV_FIELDS (see csv_fields.h):
//
//   struct CSVSign {
//     int32_t id = 0;
//     std::string reward;
//     KIV_CSV_FIELDS(CSVSign, id, reward)
//   };
//   CsvHelper::Init(',');
//   CsvHelper::Create("CSVSign", text, true, true);
//   std::vector<CSVSign> days = CsvHelper::ConvertToList<CSVSign>("CSVSign", 2);
//
// Row 0 of a game table names the columns, row 1 holds type names and is never read, data starts
// at row 2, and cell 0 is the row id.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "game/config/csv_fields.h"
#include "game/config/csv_table.h"

namespace KivUtils::EasyCSV {

// A cell text that does not convert to its field's type.
class CsvConvertError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

namespace csv_detail {
// Whole-text conversions: surrounding white space allowed, anything else throws CsvConvertError.
int32_t ParseInt32(const std::string& text);
int64_t ParseInt64(const std::string& text);
float ParseSingle(const std::string& text);
double ParseDouble(const std::string& text);
// As above, but a text that does not convert gives 0.
int32_t Int32OrZero(std::string_view text);
int64_t Int64OrZero(std::string_view text);
float SingleOrZero(std::string_view text);
double DoubleOrZero(std::string_view text);
// The text split at every comma (pieces kept as they are, empty ones included).
std::vector<std::string_view> SplitAtComma(std::string_view text);
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Shortest texts that read back the same value.
std::string NumberText(int32_t value);
std::string NumberText(int64_t value);
std::string NumberText(float value);
std::string NumberText(double value);
bool IsFieldNameListed(std::string_view filterString, std::string_view name);
void LogPaddingError(const std::string& error, const std::string& tableName, int row);
void LogObjectFieldError(const std::string& fieldName, const std::string& cell, const std::string& error);

template <class E>
std::vector<E> ParseArray(const std::string& text, E (*parse)(std::string_view)) {
  std::vector<E> values;
  for (std::string_view piece : SplitAtComma(text)) values.push_back(parse(piece));
  return values;
}
}  // namespace csv_detail

class CsvHelper {
 public:
  using TablePtr = std::shared_ptr<CsvTable>;
  // Called with a field of a type the converter does not know, the record and the cell text.
  using ConvertFieldValueHandler = std::function<void(const CsvFieldInfo& field, void* temp, const std::string& valueStr)>;
  static inline ConvertFieldValueHandler onConvertFieldValue;

  // Sets the separator of every later parse and starts a fresh text buffer.
  static void Init(char separator = CsvTable::DEFAULT_SEPARATOR);
  // Builds a table from data and registers it under csvName, replacing a table of that name.
  static TablePtr Create(const std::string& csvName, std::string_view data, bool resolveColumnName,
                         bool firstColumnIsID);
  static bool Contains(const std::string& csvName);
  static TablePtr Get(const std::string& csvName);  // nullptr when not registered
  static void Clear();

  // One record from one row (or the row of an id); a blank record when the table is missing.
  template <CsvRecord T>
  static T PaddingData(const CsvTable* table, int row);
  template <CsvRecord T>
  static T PaddingData(const std::string& csvName, int row) {
    return PaddingData<T>(Get(csvName).get(), row);
  }
  template <CsvRecord T>
  static T PaddingData(const CsvTable* table, const std::string& id) {
    return table == nullptr ? T{} : PaddingData<T>(table, table->GetRowByID(id));
  }
  template <CsvRecord T>
  static T PaddingData(const std::string& csvName, const std::string& id) {
    return PaddingData<T>(Get(csvName).get(), id);
  }

  // One record per row from startRow on whose cell 0 is not empty, in row order.
  template <CsvRecord T>
  static std::vector<T> ConvertToList(const CsvTable* table, int startRow);
  template <CsvRecord T>
  static std::vector<T> ConvertToList(const std::string& csvName, int startRow) {
    return ConvertToList<T>(Get(csvName).get(), startRow);
  }

  // Cell 0 to record, for the same rows; a repeated key throws std::invalid_argument.
  template <CsvRecord T>
  static std::map<std::string, T> ConvertToDictionary(const CsvTable* table, int startRow);
  template <CsvRecord T>
  static std::map<std::string, T> ConvertToDictionary(const std::string& csvName, int startRow) {
    return ConvertToDictionary<T>(Get(csvName).get(), startRow);
  }

  // Fills one record from a settings table: the field's value is in the row whose id is the
  // field's name, column "objectValue" (the table needs both indices). startRow has no effect.
  template <CsvRecord T>
  static T& ConvertToObject(const CsvTable* table, std::optional<T>& temp, int startRow = 0);
  template <CsvRecord T>
  static T& ConvertToObject(const std::string& csvName, std::optional<T>& temp, int startRow = 0) {
    return ConvertToObject<T>(Get(csvName).get(), temp, startRow);
  }
  template <CsvRecord T>
  static T& ConvertToObject(const CsvTable* table, T& temp, int startRow = 0);
  template <CsvRecord T>
  static T& ConvertToObject(const std::string& csvName, T& temp, int startRow = 0) {
    return ConvertToObject<T>(Get(csvName).get(), temp, startRow);
  }

  // Converts one cell text into one field of temp; throws CsvConvertError for a number that does
  // not read.
  template <class T, class M>
  static void ConvertFieldValue(const CsvField<T, M>& field, T& temp, const std::string& valueStr);

  // The CSV text of a list of records: names line, type line, one value line per record, lines
  // joined by CRLF. filterString names fields to leave out.
  template <CsvRecord T>
  static std::string ConvertToCsvString(const std::vector<T>& listData, const std::string& split = ",",
                                        const std::string& filterString = "");

  // Whether csvData has a header line naming every field of T that the CSV writer writes.
  template <CsvRecord T>
  static bool IsCsvStringValid(const std::string& csvData, std::string& errorReason);

 private:
  static std::unordered_map<std::string, TablePtr>& tableDict();
  static std::string& _stringBuilder();

  template <class M>
  static bool IsEmptyValue(const M& value);
  template <class M>
  static std::string CellText(const M& value);
  static constexpr bool IsWrittenKind(CsvFieldKind kind);
  static std::string CsvTypeText(const std::string& typeName);
  static void AppendCell(std::string& out, const std::string& text, const std::string& split);
};

// ---- templates ----

template <CsvRecord T>
T CsvHelper::PaddingData(const CsvTable* table, int row) {
  T temp{};
  if (table == nullptr || row < 0 || row > table->RowCount()) return temp;
  ForEachCsvField<T>([&](const auto& field) {
    const std::string cell = table->Read(row, std::string(field.name));
    if (cell.empty()) return;
    try {
      ConvertFieldValue(field, temp, cell);
    } catch (const std::exception& e) {
      csv_detail::LogPaddingError(e.what(), table->Name(), row);
    }
  });
  return temp;
}

template <CsvRecord T>
std::vector<T> CsvHelper::ConvertToList(const CsvTable* table, int startRow) {
  std::vector<T> list;
  if (table == nullptr) return list;
  for (int row = std::max(startRow, 0); row < table->RowCount(); ++row) {
    if (table->Read(row, 0).empty()) continue;
    list.push_back(PaddingData<T>(table, row));
  }
  return list;
}

template <CsvRecord T>
std::map<std::string, T> CsvHelper::ConvertToDictionary(const CsvTable* table, int startRow) {
  std::map<std::string, T> dict;
  if (table == nullptr) return dict;
  for (int row = std::max(startRow, 0); row < table->RowCount(); ++row) {
    std::string key = table->Read(row, 0);
    if (key.empty()) continue;
    if (dict.contains(key))
      throw std::invalid_argument("repeated key \"" + key + "\" in table " + table->Name() + ", row:" +
                                  std::to_string(row));
    dict.emplace(std::move(key), PaddingData<T>(table, row));
  }
  return dict;
}

template <CsvRecord T>
T& CsvHelper::ConvertToObject(const CsvTable* table, std::optional<T>& temp, int startRow) {
  if (!temp) temp.emplace();
  return ConvertToObject<T>(table, *temp, startRow);
}

template <CsvRecord T>
T& CsvHelper::ConvertToObject(const CsvTable* table, T& temp, int /*startRow*/) {
  if (table == nullptr) return temp;
  static const std::string kValueColumn = "objectValue";
  ForEachCsvField<T>([&](const auto& field) {
    const std::string cell = table->Read(std::string(field.name), kValueColumn);
    if (cell.empty()) return;
    try {
      ConvertFieldValue(field, temp, cell);
    } catch (const std::exception& e) {
      csv_detail::LogObjectFieldError(field.name, cell, e.what());
    }
  });
  return temp;
}

template <class T, class M>
void CsvHelper::ConvertFieldValue(const CsvField<T, M>& field, T& temp, const std::string& valueStr) {
  using namespace csv_detail;
  M& target = temp.*(field.member);
  constexpr CsvFieldKind kind = CsvKindOf<M>();
  try {
    if constexpr (kind == CsvFieldKind::Int32) target = ParseInt32(valueStr);
    else if constexpr (kind == CsvFieldKind::Int64) target = ParseInt64(valueStr);
    else if constexpr (kind == CsvFieldKind::Single) target = ParseSingle(valueStr);
    else if constexpr (kind == CsvFieldKind::Double) target = ParseDouble(valueStr);
    else if constexpr (kind == CsvFieldKind::String) target = valueStr;
    else if constexpr (kind == CsvFieldKind::Int32Array) target = ParseArray<int32_t>(valueStr, &Int32OrZero);
    else if constexpr (kind == CsvFieldKind::Int64Array) target = ParseArray<int64_t>(valueStr, &Int64OrZero);
    else if constexpr (kind == CsvFieldKind::SingleArray) target = ParseArray<float>(valueStr, &SingleOrZero);
    else if constexpr (kind == CsvFieldKind::DoubleArray) target = ParseArray<double>(valueStr, &DoubleOrZero);
    else if constexpr (kind == CsvFieldKind::StringArray) {
      target.clear();
      for (std::string_view piece : SplitAtComma(valueStr)) target.emplace_back(piece);
    } else if constexpr (kind == CsvFieldKind::Boolean) {
      target = valueStr == "1" || valueStr == "true";
    } else if constexpr (kind == CsvFieldKind::Enumeration) {
      // Every member is tried in value order, by name or by number; the last match wins.
      using U = std::underlying_type_t<M>;
      const int64_t number = Int64OrZero(valueStr);
      for (const auto& member : CsvEnumTable<M>().members) {
        if (EqualsIgnoreCase(member.name, valueStr) || static_cast<int64_t>(static_cast<U>(member.value)) == number)
          target = member.value;
      }
    } else if (onConvertFieldValue) {
      const CsvFieldInfo info{field.name, CsvTypeName<M>(), std::type_index(typeid(M)), &target};
      onConvertFieldValue(info, &temp, valueStr);
    }
  } catch (const CsvConvertError& e) {
    throw CsvConvertError(std::string(e.what()) + " (field " + field.name + ")");
  }
}

template <class M>
bool CsvHelper::IsEmptyValue(const M& value) {
  if constexpr (requires { value.empty(); }) return value.empty();
  else return false;
}

template <class M>
std::string CsvHelper::CellText(const M& value) {
  constexpr CsvFieldKind kind = CsvKindOf<M>();
  if constexpr (kind == CsvFieldKind::String) {
    return value;
  } else if constexpr (kind == CsvFieldKind::Int32 || kind == CsvFieldKind::Int64 || kind == CsvFieldKind::Single ||
                       kind == CsvFieldKind::Double) {
    return csv_detail::NumberText(value);
  } else if constexpr (kind == CsvFieldKind::StringArray) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) text += (i ? "," : "") + value[i];
    return text;
  } else if constexpr (kind == CsvFieldKind::Int32Array || kind == CsvFieldKind::Int64Array ||
                       kind == CsvFieldKind::SingleArray || kind == CsvFieldKind::DoubleArray) {
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (i) text += ',';
      text += csv_detail::NumberText(value[i]);
    }
    return text;
  } else if constexpr (kind == CsvFieldKind::Boolean) {
    return value ? "true" : "false";  // the spelling the reader takes as true
  } else if constexpr (kind == CsvFieldKind::Enumeration) {
    // By number: a name would read back as the member of value 0 when its own value is negative.
    return csv_detail::NumberText(static_cast<int64_t>(value));
  } else {
    return std::string();
  }
}

constexpr bool CsvHelper::IsWrittenKind(CsvFieldKind kind) {
  switch (kind) {
    case CsvFieldKind::SingleArray:
    case CsvFieldKind::Int64:
    case CsvFieldKind::String:
    case CsvFieldKind::StringArray:
    case CsvFieldKind::Int32:
    case CsvFieldKind::Int32Array:
    case CsvFieldKind::Single:
    case CsvFieldKind::Int64Array:
      return true;
    default:
      return false;
  }
}

template <CsvRecord T>
std::string CsvHelper::ConvertToCsvString(const std::vector<T>& listData, const std::string& split,
                                          const std::string& filterString) {
  if (listData.empty()) return std::string();
  // The columns are decided once, from the first record, so that every value line has one cell
  // under each header entry.
  constexpr std::size_t kFieldCount = std::tuple_size_v<decltype(T::CsvFields())>;
  bool columns[kFieldCount > 0 ? kFieldCount : 1] = {};
  std::string names;
  std::string types;
  std::size_t index = 0;
  ForEachCsvField<T>([&](const auto& field) {
    using M = typename std::decay_t<decltype(field)>::Member;
    const bool used = !csv_detail::IsFieldNameListed(filterString, field.name) &&
                      !IsEmptyValue(listData.front().*(field.member));
    columns[index++] = used;
    if (!used) return;
    if (!names.empty()) {
      names += split;
      types += split;
    }
    names += field.name;
    types += CsvTypeText(CsvTypeName<M>());
  });
  std::string& out = _stringBuilder();
  out.clear();
  out += names;
  out += CsvTable::CRLF;
  out += types;
  for (const T& record : listData) {
    out += CsvTable::CRLF;
    bool first = true;
    index = 0;
    ForEachCsvField<T>([&](const auto& field) {
      if (!columns[index++]) return;
      if (!first) out += split;
      first = false;
      AppendCell(out, CellText(record.*(field.member)), split);
    });
  }
  return out;
}

template <CsvRecord T>
bool CsvHelper::IsCsvStringValid(const std::string& csvData, std::string& errorReason) {
  std::vector<std::string_view> pieces;
  std::string_view rest = csvData;
  for (std::size_t at = rest.find(CsvTable::CR); at != std::string_view::npos; at = rest.find(CsvTable::CR)) {
    pieces.push_back(rest.substr(0, at));
    rest.remove_prefix(at + 1);
  }
  pieces.push_back(rest);
  if (pieces.size() < 3) {
    errorReason = "数据数量不够";
    return false;
  }
  errorReason.clear();
  ForEachCsvField<T>([&](const auto& field) {
    using M = typename std::decay_t<decltype(field)>::Member;
    if (!errorReason.empty() || !IsWrittenKind(CsvKindOf<M>())) return;
    if (pieces[0].find(field.name) == std::string_view::npos) errorReason = std::string("缺少字段") + field.name;
  });
  return errorReason.empty();
}

}  // namespace KivUtils::EasyCSV
