#pragma once
// One table of text cells read from CSV text: rows of cells (rows may differ in length), an index
// from column name (row 0) to column and from row id (cell 0) to row, cell reads and writes, and a
// writer that turns the table back into CSV text.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace KivUtils::EasyCSV {

// A (row, column) pair found by a search; (-1, -1) means "not found".
struct CsvTableCoords {
  int32_t row = -1;
  int32_t column = -1;

  CsvTableCoords() = default;
  CsvTableCoords(int32_t row, int32_t column) : row(row), column(column) {}
  void Set(int32_t newRow, int32_t newColumn) {
    row = newRow;
    column = newColumn;
  }
  bool operator==(const CsvTableCoords&) const = default;
};

class CsvTable {
 public:
  static constexpr char DEFAULT_SEPARATOR = ',';
  static constexpr char ESCAPE_CHAR = '"';
  static constexpr char CR = '\r';
  static constexpr char LF = '\n';
  static constexpr std::string_view CRLF = "\r\n";
  static constexpr int DEFAULT_COLUMN_COUNT = 50;
  static constexpr int DEFAULT_ROW_COUNT = 999;

  enum class LineBreak { None = 0, CRLF = 1, LF = 2, CR = 3 };

  using Row = std::vector<std::string>;

  CsvTable(std::string name, std::string_view data, bool resolveColumnName, bool firstColumnIsID);

  // The separator of every parse from now on (all tables share it).
  static void Init(char separator);
  static char Separator() { return s_Separator; }
  // The text of a line-break kind; empty for None.
  static std::string_view GetLinkBreak(LineBreak lineBreak);

  const std::string& Name() const { return m_Name; }
  const std::vector<Row>& RawDataList() const { return m_RawDataList; }
  std::vector<Row>& RawDataList() { return m_RawDataList; }
  int RowCount() const { return static_cast<int>(m_RawDataList.size()); }
  LineBreak DetectedLineBreak() const { return m_LineBreak; }
  bool FirstColumnIsID() const { return m_FirstColumnIsID; }
  bool ResolveColumnName() const { return m_ResolveColumnName; }
  // The text began with a UTF-8 byte-order mark, dropped at load.
  bool HadByteOrderMark() const { return m_HadByteOrderMark; }

  void Append(std::string_view data);
  // Parses data and inserts its rows before `row` (clamped to 0..RowCount).
  void InsertData(int row, std::string_view data);

  // The cell text, or the empty text for anything outside the table or an unknown name or id.
  std::string Read(int row, int column) const;
  std::string Read(int row, const std::string& columnName) const;
  std::string Read(const std::string& id, const std::string& columnName) const;
  std::string Read(const std::string& id, int column) const;

  int GetRowByID(const std::string& id) const;
  int GetColumnByColumnName(const std::string& columnName) const;

  // A non-empty value grows the table to reach the cell; an empty one only clears an existing cell.
  void Write(int row, int column, const std::string& value);
  void Write(int row, const std::string& columnName, const std::string& value);
  void Write(const std::string& id, const std::string& columnName, const std::string& value);
  void Write(const std::string& id, int column, const std::string& value);

  void RemoveValue(int row, int column);
  void RemoveValue(int row, const std::string& columnName);
  void RemoveRow(int row);
  void RemoveColumn(int column);
  void RemoveColumn(const std::string& columnName);

  // First cell equal to value, reading rows in order from `start`; (-1, -1) when there is none.
  CsvTableCoords FindValue(std::string_view value, CsvTableCoords start) const;
  CsvTableCoords FindValue(std::string_view value) const;

  // The table as CSV text: every row padded to the widest one and ended by the line break (None
  // takes the detected kind, then CRLF).
  std::string GetData(LineBreak lineBreak = LineBreak::None, char separator = DEFAULT_SEPARATOR) const;

 private:
  void DetectLineBreak(std::string_view data);
  std::vector<Row> Parse(std::string_view data);
  void BuildColumnNameIndex();
  void RegisterRowId(int row);
  bool HasCell(int row, int column) const;

  static inline char s_Separator = DEFAULT_SEPARATOR;

  std::string m_Name;
  std::vector<Row> m_RawDataList;
  std::string stringBuilder;  // cell buffer of the parser
  std::unordered_map<std::string, int> columnNameDict;
  std::unordered_map<std::string, int> rowIdDict;
  bool m_FirstColumnIsID = false;
  bool m_ResolveColumnName = false;
  bool m_HadByteOrderMark = false;
  LineBreak m_LineBreak = LineBreak::None;
};

}  // namespace KivUtils::EasyCSV
