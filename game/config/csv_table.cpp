#include "game/config/csv_table.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "engine/log.h"

namespace KivUtils::EasyCSV {

namespace {
// Characters that can end or change a cell outside a quoted section.
struct SpecialChars {
  // Indexed by byte value, one lookup per scanned character. The casts to unsigned char keep bytes
  // above 127, as in UTF-8 text, from turning into negative indexes where char is signed.
  std::array<bool, 256> is{};
  explicit SpecialChars(char separator) {
    is[static_cast<unsigned char>(separator)] = true;
    is[static_cast<unsigned char>(CsvTable::ESCAPE_CHAR)] = true;
    is[static_cast<unsigned char>(CsvTable::CR)] = true;
    is[static_cast<unsigned char>(CsvTable::LF)] = true;
  }
};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A cell that begins with a byte-order mark is quoted too: as the text's first cell it would
// otherwise be taken for the mark the reader drops, and the cell would lose it.
bool NeedsQuotes(const std::string& cell, char separator) {
  if (cell.starts_with(kByteOrderMark)) return true;
  for (char c : cell)
    if (c == separator || c == CsvTable::LF || c == CsvTable::CR || c == CsvTable::ESCAPE_CHAR) return true;
  return false;
}
}  // namespace

CsvTable::CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID)
    : m_Name(std::move(name)), m_FirstColumnIsID(firstColumnIsID), m_ResolveColumnName(resolveColumnName) {
  m_RawDataList.reserve(DEFAULT_ROW_COUNT);
  stringBuilder.reserve(DEFAULT_COLUMN_COUNT * DEFAULT_ROW_COUNT);
  columnNameDict.reserve(DEFAULT_COLUMN_COUNT);
  rowIdDict.reserve(DEFAULT_ROW_COUNT);
  // A UTF-8 byte-order mark (editors save one) would become part of the first column's name, which
  // then matches no field, so every id reads as 0. It is dropped; the table remembers it so that
  // check-config still reports the file.
  if (data.starts_with(kByteOrderMark)) {
    data.remove_prefix(kByteOrderMark.size());
    m_HadByteOrderMark = true;
    engine::Log::Warning("CsvTable " + m_Name + ": dropped the UTF-8 byte-order mark at the start of the text");
  }
  Append(data);
  BuildColumnNameIndex();
}

void CsvTable::Init(char separator) { s_Separator = separator; }

std::string_view CsvTable::GetLinkBreak(LineBreak lineBreak) {
  switch (lineBreak) {
    case LineBreak::CRLF: return CRLF;
    case LineBreak::LF: return "\n";
    case LineBreak::CR: return "\r";
    case LineBreak::None: break;
  }
  return {};
}

void CsvTable::Append(std::string_view data) { InsertData(RowCount(), data); }

void CsvTable::InsertData(int row, std::string_view data) {
  if (data.empty()) return;
  DetectLineBreak(data);
  std::vector<Row> rows = Parse(data);
  const int at = std::clamp(row, 0, RowCount());
  const int count = static_cast<int>(rows.size());
  // Moves the parsed strings instead of copying them; rows from the insert position on shift down.
  m_RawDataList.insert(m_RawDataList.begin() + at, std::make_move_iterator(rows.begin()),
                       std::make_move_iterator(rows.end()));
  // Ids are entered after the insertion because RegisterRowId reads the cell at the row's final
  // position.
  for (int i = 0; i < count; ++i) RegisterRowId(at + i);
}

void CsvTable::DetectLineBreak(std::string_view data) {
  // The first kind found stays for the table's life. Text without a break leaves None, so a later
  // append can still decide.
  if (m_LineBreak != LineBreak::None) return;
  // CRLF is tested first, since such text would also match the searches for a single CR or LF.
  if (data.find(CRLF) != std::string_view::npos) m_LineBreak = LineBreak::CRLF;
  else if (data.find(CR) != std::string_view::npos) m_LineBreak = LineBreak::CR;
  else if (data.find(LF) != std::string_view::npos) m_LineBreak = LineBreak::LF;
}

// The quote counter q restarts with every cell: a quote at q = 0 or odd q is dropped (it opens or
// closes a quoted section); a quote at even q > 0 is kept as a literal quote and reopens the
// section, so "" inside quotes gives one quote. Plain runs are copied in one piece.
std::vector<CsvTable::Row> CsvTable::Parse(std::string_view data) {
  static thread_local char lastSeparator = 0;
  static thread_local SpecialChars special(DEFAULT_SEPARATOR);
  // The lookup table is kept per thread and rebuilt only when the separator has changed since this
  // thread's last parse.
  if (lastSeparator != s_Separator) {
    special = SpecialChars(s_Separator);
    lastSeparator = s_Separator;
  }
  const char separator = s_Separator;
  const char* p = data.data();
  const char* const end = p + data.size();

  std::vector<Row> rows;
  Row row;
  std::string& cell = stringBuilder;
  cell.clear();
  int quotes = 0;
  bool plain = true;  // the cell so far is one unquoted run starting at runStart
  const char* runStart = p;

  // Stores the finished cell, straight from the source text if it had no quotes, otherwise from
  // the buffer. The caller moves runStart, since only it knows where the next cell begins.
  auto endCell = [&](const char* at) {
    if (plain) row.emplace_back(runStart, at);
    else row.push_back(cell);
    cell.clear();
    quotes = 0;
    plain = true;
  };

  while (p < end) {
    if (quotes % 2 == 1) {
      // Inside a quoted section only a quote matters.
      const void* q = std::memchr(p, ESCAPE_CHAR, static_cast<std::size_t>(end - p));
      const char* stop = q ? static_cast<const char*>(q) : end;
      cell.append(p, stop);
      p = stop;
      // A quote that is never closed takes the rest of the text, separators and line breaks
      // included, into its cell.
      if (p == end) break;
      ++quotes;  // closes the section
      ++p;
      continue;
    }
    const char* stop = p;
    while (stop < end && !special.is[static_cast<unsigned char>(*stop)]) ++stop;
    // A plain cell is not copied here; endCell takes it in one piece from runStart.
    if (!plain) cell.append(p, stop);
    p = stop;
    if (p == end) break;
    const char c = *p++;
    if (c == ESCAPE_CHAR) {
      // The first quote ends the plain run, so the text before it moves to the buffer: ab"c"d
      // becomes abcd.
      if (plain) {
        cell.assign(runStart, stop);
        plain = false;
      }
      // For "a""b" the count goes 1, 2, 3, 4; the third quote arrives at count 2 and is kept,
      // giving a"b.
      if (quotes > 0) cell.push_back(ESCAPE_CHAR);  // even and above 0: a literal quote
      ++quotes;
    } else if (c == separator) {
      endCell(stop);
      runStart = p;
    } else {  // a line break: CR, CR LF or LF
      // CR LF counts as one break; otherwise the LF would end an extra row with one empty cell.
      if (c == CR && p < end && *p == LF) ++p;
      endCell(stop);
      const std::size_t width = row.size();
      rows.push_back(std::move(row));
      row = Row();
      row.reserve(width);  // the next row is most likely as wide
      runStart = p;
    }
  }
  // A last cell with text keeps its row; otherwise the unfinished row is dropped.
  const bool lastCellHasText = plain ? p > runStart : !cell.empty();
  // Text without a final break still yields its last row, while a final break adds no empty row
  // after it.
  if (lastCellHasText) {
    endCell(p);
    rows.push_back(std::move(row));
  }
  cell.clear();
  return rows;
}

// With name resolution off the index stays empty and lookups by name give -1. If a name occurs
// twice, the later column wins.
void CsvTable::BuildColumnNameIndex() {
  if (!m_ResolveColumnName || m_RawDataList.empty()) return;
  const Row& names = m_RawDataList.front();
  for (int column = 0; column < static_cast<int>(names.size()); ++column)
    if (!names[column].empty()) columnNameDict[names[column]] = column;
}

// A repeated id points to the row registered last; rows with an empty first cell get no entry.
void CsvTable::RegisterRowId(int row) {
  if (row < 0 || row >= RowCount()) return;
  const Row& cells = m_RawDataList[row];
  if (cells.empty() || cells.front().empty()) return;
  rowIdDict[cells.front()] = row;
}

// The column is checked against its own row because rows differ in length, and only after the row
// is known to exist.
bool CsvTable::HasCell(int row, int column) const {
  return row >= 0 && column >= 0 && row < RowCount() && column < static_cast<int>(m_RawDataList[row].size());
}

std::string CsvTable::Read(int row, int column) const {
  return HasCell(row, column) ? m_RawDataList[row][column] : std::string();
}

std::string CsvTable::Read(int row, const std::string& columnName) const {
  return Read(row, GetColumnByColumnName(columnName));
}

std::string CsvTable::Read(const std::string& id, const std::string& columnName) const {
  return Read(GetRowByID(id), GetColumnByColumnName(columnName));
}

std::string CsvTable::Read(const std::string& id, int column) const { return Read(GetRowByID(id), column); }

int CsvTable::GetRowByID(const std::string& id) const {
  // Ids are indexed even when the first column is not an id column, so this flag is what turns id
  // lookup off.
  if (!m_FirstColumnIsID) return -1;
  auto it = rowIdDict.find(id);
  return it == rowIdDict.end() ? -1 : it->second;
}

int CsvTable::GetColumnByColumnName(const std::string& columnName) const {
  if (columnName.empty()) return -1;
  auto it = columnNameDict.find(columnName);
  return it == columnNameDict.end() ? -1 : it->second;
}

void CsvTable::Write(int row, int column, const std::string& value) {
  if (row < 0 || column < 0) return;
  if (!value.empty()) {
    while (RowCount() <= row) m_RawDataList.emplace_back().reserve(DEFAULT_COLUMN_COUNT);
    Row& cells = m_RawDataList[row];
    // Cells skipped over become empty: writing column 4 of a row with two cells resizes it to
    // five.
    if (static_cast<int>(cells.size()) <= column) cells.resize(column + 1);
    cells[column] = value;
  } else if (HasCell(row, column)) {
    m_RawDataList[row][column].clear();
  }
  // Column 0 may have changed, so the id is entered again; a row that does not exist is ignored
  // there.
  RegisterRowId(row);
}

// An unknown name writes nothing; no column is added for it.
void CsvTable::Write(int row, const std::string& columnName, const std::string& value) {
  const int column = GetColumnByColumnName(columnName);
  if (column >= 0) Write(row, column, value);
}

void CsvTable::Write(const std::string& id, const std::string& columnName, const std::string& value) {
  const int row = GetRowByID(id);
  const int column = GetColumnByColumnName(columnName);
  if (row >= 0 && column >= 0) Write(row, column, value);
}

void CsvTable::Write(const std::string& id, int column, const std::string& value) {
  const int row = GetRowByID(id);
  if (row >= 0) Write(row, column, value);
}

// Takes the cell out, so later cells of this row move one column left. Writing an empty value
// keeps them in place.
void CsvTable::RemoveValue(int row, int column) {
  if (!HasCell(row, column)) return;
  Row& cells = m_RawDataList[row];
  cells.erase(cells.begin() + column);
}

void CsvTable::RemoveValue(int row, const std::string& columnName) {
  RemoveValue(row, GetColumnByColumnName(columnName));
}

void CsvTable::RemoveRow(int row) {
  if (row < 0 || row >= RowCount()) return;
  m_RawDataList.erase(m_RawDataList.begin() + row);
}

void CsvTable::RemoveColumn(int column) {
  if (column < 0) return;
  for (Row& cells : m_RawDataList)
    if (column < static_cast<int>(cells.size())) cells.erase(cells.begin() + column);
}

void CsvTable::RemoveColumn(const std::string& columnName) {
  const int column = GetColumnByColumnName(columnName);
  if (column < 0) return;
  RemoveColumn(column);
  columnNameDict.erase(columnName);
}

CsvTableCoords CsvTable::FindValue(std::string_view value, CsvTableCoords start) const {
  const int first = std::clamp(start.row, 0, RowCount());
  for (int row = first; row < RowCount(); ++row) {
    const Row& cells = m_RawDataList[row];
    // The start column applies to the start row only: from (2, 3), row 2 is read from column 3 and
    // row 3 from column 0.
    const int from = row == first ? std::max(start.column, 0) : 0;
    for (int column = from; column < static_cast<int>(cells.size()); ++column)
      if (cells[column] == value) return {row, column};
  }
  return {-1, -1};
}

CsvTableCoords CsvTable::FindValue(std::string_view value) const { return FindValue(value, {0, 0}); }

std::string CsvTable::GetData(LineBreak lineBreak, char separator) const {
  if (lineBreak == LineBreak::None) lineBreak = m_LineBreak;
  if (lineBreak == LineBreak::None) lineBreak = LineBreak::CRLF;
  const std::string_view breakText = GetLinkBreak(lineBreak);
  // The first pass finds the widest row and estimates the output size, leaving out added quotes,
  // so the string may still grow.
  std::size_t width = 0;
  std::size_t size = 0;
  for (const Row& cells : m_RawDataList) {
    width = std::max(width, cells.size());
    for (const std::string& cell : cells) size += cell.size() + 1;
  }
  std::string out;
  out.reserve(size + m_RawDataList.size() * (width + breakText.size()));
  for (const Row& cells : m_RawDataList) {
    for (std::size_t column = 0; column < width; ++column) {
      if (column > 0) out += separator;
      // A missing cell still gets its separator: at width 3, a row holding just a is written as
      // a,, before the break.
      if (column >= cells.size()) continue;
      const std::string& cell = cells[column];
      if (!NeedsQuotes(cell, separator)) {
        out += cell;
        continue;
      }
      out += ESCAPE_CHAR;
      for (char c : cell) {
        // Doubling the quote lets Parse read it back as one literal quote.
        if (c == ESCAPE_CHAR) out += ESCAPE_CHAR;
        out += c;
      }
      out += ESCAPE_CHAR;
    }
    out += breakText;
  }
  return out;
}

}  // namespace KivUtils::EasyCSV
