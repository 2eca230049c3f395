/*
 * Holds the non-template half of the CSV converter: reading numbers from cell text and writing
 * them back, splitting and matching names, the map of named tables, and cell quoting. The record
 * templates in the header call down into these functions. Strict parsers throw CsvConvertError,
 * which the templates log per field so that the rest of the record still fills, while the OrZero
 * forms never report a bad text. The table map and one text buffer are shared by the whole
 * process.
 */
#include "game/config/csv_helper.h"

#include <cctype>
#include <charconv>
#include <cstdlib>
#include <cxxabi.h>
#include <limits>
#include <system_error>

#include "engine/float_text.h"
#include "engine/log.h"

namespace KivUtils::EasyCSV {

// Demangles the runtime name, so a type game::ui::Color gives "Color". When demangling fails, the
// raw type.name() is used instead.
std::string CsvOtherTypeName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle returns a malloc'ed buffer, so it has to be released with free rather than
  // delete.
  std::unique_ptr<char, void (*)(void*)> raw(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && raw ? raw.get() : type.name();
  // Drop the namespace of a plain name; names with template arguments stay whole.
  if (name.find('<') == std::string::npos) {
    // For "a::b::Item" the last "::" is at 4, so 6 characters go and "Item" remains.
    const std::size_t at = name.rfind("::");
    if (at != std::string::npos) name.erase(0, at + 2);
  }
  return name;
}

namespace csv_detail {
namespace {
bool IsSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// The result is a view into the caller's characters, so it must not outlive them; text of white
// space only becomes empty.
std::string_view Trim(std::string_view text) {
  while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Whole-text number reading: white space around it and a leading '+' are allowed.
template <class N>
bool TryParse(std::string_view text, N& out) {
  text = Trim(text);
  // from_chars does not accept a leading '+', so "+5" is passed on as "5". A sign after the plus
  // stops the removal, otherwise "+-5" would read as -5.
  if (text.size() > 1 && text.front() == '+' && text[1] != '-' && text[1] != '+') text.remove_prefix(1);
  if (text.empty()) return false;
  N value{};
  const char* end = nullptr;
  std::errc ec{};
  if constexpr (std::is_floating_point_v<N>) {
    const auto result = engine::ParseFloatText(text.data(), text.data() + text.size(), value);
    end = result.ptr;
    ec = result.ec;
  } else {
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    end = result.ptr;
    ec = result.ec;
  }
  // The end check makes the match whole-text: "12abc" parses 12 but stops at 'a' and is refused.
  // On any failure out keeps its old value.
  if (ec != std::errc{} || end != text.data() + text.size()) return false;
  out = value;
  return true;
}

template <class N>
N ParseOrThrow(const std::string& text, const char* typeName) {
  N value{};
  if (!TryParse(text, value)) throw CsvConvertError("cannot read \"" + text + "\" as " + typeName);
  return value;
}

// Used for array pieces and enumeration cells. The array cell "1,,x" gives 1, 0, 0. An enumeration
// cell "Ripe" gives number 0, which first matches a member of value 0; the later match by name
// then replaces it, which is why members are tried in value order.
template <class N>
N OrZero(std::string_view text) {
  N value{};
  return TryParse(text, value) ? value : N{};
}

template <class N>
std::string ShortestText(N value) {
  if constexpr (std::is_floating_point_v<N>) {
    return engine::ShortestFloatText(value);
  } else {
    // The longest integer here, the lowest int64_t, takes 20 characters.
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return ec == std::errc{} ? std::string(buffer, end) : std::string();
  }
}

// The cast matters because isalnum is undefined for negative char values, such as bytes of UTF-8
// text.
bool IsNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; }
}  // namespace

int32_t ParseInt32(const std::string& text) { return ParseOrThrow<int32_t>(text, "Int32"); }
int64_t ParseInt64(const std::string& text) { return ParseOrThrow<int64_t>(text, "Int64"); }
float ParseSingle(const std::string& text) { return ParseOrThrow<float>(text, "Single"); }
double ParseDouble(const std::string& text) { return ParseOrThrow<double>(text, "Double"); }
int32_t Int32OrZero(std::string_view text) { return OrZero<int32_t>(text); }
int64_t Int64OrZero(std::string_view text) { return OrZero<int64_t>(text); }
float SingleOrZero(std::string_view text) { return OrZero<float>(text); }
double DoubleOrZero(std::string_view text) { return OrZero<double>(text); }

// N commas give N + 1 pieces, so empty text gives one empty piece. The pieces point into the
// caller's text.
std::vector<std::string_view> SplitAtComma(std::string_view text) {
  std::vector<std::string_view> pieces;
  for (std::size_t at = text.find(','); at != std::string_view::npos; at = text.find(',')) {
    pieces.push_back(text.substr(0, at));
    text.remove_prefix(at + 1);
  }
  pieces.push_back(text);
  return pieces;
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string NumberText(int32_t value) { return ShortestText(value); }
std::string NumberText(int64_t value) { return ShortestText(value); }
std::string NumberText(float value) { return ShortestText(value); }
std::string NumberText(double value) { return ShortestText(value); }

// The filter lists whole field names separated by anything that cannot be part of a name.
bool IsFieldNameListed(std::string_view filterString, std::string_view name) {
  std::size_t at = 0;
  while (at < filterString.size()) {
    while (at < filterString.size() && !IsNameChar(filterString[at])) ++at;
    std::size_t stop = at;
    while (stop < filterString.size() && IsNameChar(filterString[stop])) ++stop;
    // Whole words are compared, so the filter "id2, name" does not list "id". An empty run, as
    // after trailing separators, never matches.
    if (stop > at && filterString.substr(at, stop - at) == name) return true;
    at = stop;
  }
  return false;
}

void LogPaddingError(const std::string& error, const std::string& tableName, int row) {
  engine::Log::Error("Csv padding data error! " + error + " At " + tableName + ", row:" + std::to_string(row));
}

void LogObjectFieldError(const std::string& fieldName, const std::string& cell, const std::string& error) {
  engine::Log::Error("Filed Error:" + fieldName + " param:" + cell);
  engine::Log::Error("Csv padding data error! " + error);
}
}  // namespace csv_detail

std::unordered_map<std::string, CsvHelper::TablePtr>& CsvHelper::tableDict() {
  static std::unordered_map<std::string, TablePtr> tables;
  return tables;
}

// ConvertToCsvString clears this buffer, builds its text here and returns a copy, so the capacity
// is reused between calls.
std::string& CsvHelper::_stringBuilder() {
  static std::string buffer;
  return buffer;
}

void CsvHelper::Init(char separator) {
  CsvTable::Init(separator);
  std::string fresh;
  // Swapping with an empty string releases the grown memory, which clear() would normally keep.
  _stringBuilder().swap(fresh);
}

CsvHelper::TablePtr CsvHelper::Create(const std::string& csvName, std::string_view data, bool resolveColumnName,
                                      bool firstColumnIsID) {
  auto table = std::make_shared<CsvTable>(csvName, data, resolveColumnName, firstColumnIsID);
  // A replaced table stays alive for callers that still hold its pointer.
  tableDict()[csvName] = table;
  return table;
}

bool CsvHelper::Contains(const std::string& csvName) { return tableDict().contains(csvName); }

CsvHelper::TablePtr CsvHelper::Get(const std::string& csvName) {
  auto it = tableDict().find(csvName);
  return it == tableDict().end() ? nullptr : it->second;
}

void CsvHelper::Clear() { tableDict().clear(); }

std::string CsvHelper::CsvTypeText(const std::string& typeName) {
  static const std::unordered_map<std::string, std::string> kShortNames = {
      {"Single[]", "float[]"}, {"Int64", "long"}, {"String", "string"}, {"String[]", "string[]"},
      {"Int32", "int"},        {"Int32[]", "int[]"}, {"Single", "float"}, {"Int64[]", "long[]"},
  };
  auto it = kShortNames.find(typeName);
  // Names without an entry, such as "Double", "Boolean" or an enumeration's name, are written
  // unchanged.
  return it == kShortNames.end() ? typeName : it->second;
}

// A cell that holds the separator, a quote or a line break is wrapped in quotes with its quotes
// doubled, so that the text reads back as the same cells.
void CsvHelper::AppendCell(std::string& out, const std::string& text, const std::string& split) {
  // Finding an empty split succeeds at position 0 in any text, so without the first test every
  // cell would be wrapped. With a comma as split, the array text 1,2 is wrapped and stays one
  // cell.
  const bool wrap = (!split.empty() && text.find(split) != std::string::npos) ||
                    text.find_first_of("\"\r\n") != std::string::npos;
  if (!wrap) {
    out += text;
    return;
  }
  out += CsvTable::ESCAPE_CHAR;
  for (char c : text) {
    if (c == CsvTable::ESCAPE_CHAR) out += CsvTable::ESCAPE_CHAR;
    out += c;
  }
  out += CsvTable::ESCAPE_CHAR;
}

}  // namespace KivUtils::EasyCSV
