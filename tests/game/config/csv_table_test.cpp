/*
 * Fixes how the CSV table parses, looks up, edits and writes cells, using short texts written into
 * the tests. The constructor's two flags switch on lookup by column name, from the first row, and
 * lookup by id, from the first column, in that order. Both lookups remember positions that do not
 * follow when rows move, which several tests spell out. Row and column numbers count from 0 here.
 * The separator is static state shared by all tables, so the fixtures set it back to the comma.
 */
#include "game/config/csv_table.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace KivUtils::EasyCSV {
namespace {

using Rows = std::vector<CsvTable::Row>;
using LB = CsvTable::LineBreak;

// Every test starts and ends with the comma, whatever a test sets.
class CsvTableTest : public ::testing::Test {
 protected:
  void SetUp() override { CsvTable::Init(','); }
  void TearDown() override { CsvTable::Init(','); }
};

// The label becomes the test's name, so it must be unique and made of letters, digits and
// underscores. The line break is the kind found in the whole text, not per row.
struct ParseCase {
  const char* label;
  std::string text;
  Rows rows;
  LB lineBreak;
};

class CsvParseTest : public ::testing::TestWithParam<ParseCase> {
 protected:
  // This fixture has the parameterised base and not CsvTableTest, so it sets the separator itself.
  // No parse case changes it, so nothing needs to be put back.
  void SetUp() override { CsvTable::Init(','); }
};

TEST_P(CsvParseTest, GivesTheRowsAndLineBreak) {
  const ParseCase& c = GetParam();
  CsvTable table("t", c.text, true, true);
  EXPECT_EQ(table.RawDataList(), c.rows);
  EXPECT_EQ(table.DetectedLineBreak(), c.lineBreak);
}

// The line break is also detected inside quotes, and CRLF is reported even when a lone break comes
// first, though each kind ends a row. A last line without a break is kept if its last cell has
// text ("c,d") and dropped if that cell is empty ("c,"). Quotes open a section once per cell:
// a"b,c"d gives ab,cd, while in "a"x"b" the later quotes are plain text after the section closes,
// giving ax"b.
INSTANTIATE_TEST_SUITE_P(
    Cases, CsvParseTest,
    ::testing::Values(
        ParseCase{"QuotedSeparatorAndDoubledQuotes", "id,name\r\n1,\"a,b\"\r\n2,\"say \"\"hi\"\"\"\r\n",
                  {{"id", "name"}, {"1", "a,b"}, {"2", "say \"hi\""}}, LB::CRLF},
        ParseCase{"CarriageReturnOnly", "a,b\rc,d", {{"a", "b"}, {"c", "d"}}, LB::CR},
        ParseCase{"LineFeedOnly", "a\nb\n", {{"a"}, {"b"}}, LB::LF},
        ParseCase{"CrLfWinsOverLoneBreaks", "a\nb\r\nc\rd", {{"a"}, {"b"}, {"c"}, {"d"}}, LB::CRLF},
        ParseCase{"NoLineBreak", "a,b", {{"a", "b"}}, LB::None},
        ParseCase{"LastLineEndingWithSeparatorIsDropped", "a,b\nc,", {{"a", "b"}}, LB::LF},
        ParseCase{"LastLineWithEmptyQuotedCellIsDropped", "a\nb,\"\"", {{"a"}}, LB::LF},
        ParseCase{"EmptyCellInsideLineIsKept", "a,,b\n,\n", {{"a", "", "b"}, {"", ""}}, LB::LF},
        ParseCase{"BlankLineGivesOneEmptyCell", "a\n\nb\n", {{"a"}, {""}, {"b"}}, LB::LF},
        ParseCase{"LineBreaksInsideQuotes", "\"x\r\ny\",\"p\nq\"\n", {{"x\r\ny", "p\nq"}}, LB::CRLF},
        ParseCase{"QuoteInsideCellOpensSection", "a\"b,c\"d,e", {{"ab,cd", "e"}}, LB::None},
        ParseCase{"QuoteAfterClosedSectionIsLiteral", "\"a\"x\"b\",c", {{"ax\"b", "c"}}, LB::None},
        ParseCase{"UnclosedQuoteRunsToTheEnd", "a,\"b\nc", {{"a", "b\nc"}}, LB::LF},
        ParseCase{"CellsAreNotTrimmed", " a , b \n", {{" a ", " b "}}, LB::LF},
        ParseCase{"Utf8Text", "名称,奖励\n稻香,coin:100\n", {{"名称", "奖励"}, {"稻香", "coin:100"}}, LB::LF},
        ParseCase{"EmptyText", "", {}, LB::None}),
    [](const auto& info) { return std::string(info.param.label); });

TEST_F(CsvTableTest, SeparatorAppliesToLaterParses) {
  // Must come before the table is constructed, since the text is parsed there. With the semicolon
  // set, the comma in "b,c" is ordinary text.
  CsvTable::Init(';');
  CsvTable table("t", "a;b,c\n", false, false);
  EXPECT_EQ(table.RawDataList(), (Rows{{"a", "b,c"}}));
}

TEST_F(CsvTableTest, LineBreakIsDetectedFromTheFirstTextThatHasOne) {
  CsvTable table("t", "a", false, false);
  EXPECT_EQ(table.DetectedLineBreak(), LB::None);
  // Appended text starts a new row even though "a" had no line break, so b does not join a's row.
  // The first kind found is kept: the CRLF in the next text doesn't replace CR.
  table.Append("b\rc");
  EXPECT_EQ(table.DetectedLineBreak(), LB::CR);
  table.Append("d\r\n");
  EXPECT_EQ(table.DetectedLineBreak(), LB::CR);
  EXPECT_EQ(table.RawDataList(), (Rows{{"a"}, {"b"}, {"c"}, {"d"}}));
}

TEST_F(CsvTableTest, AByteOrderMarkIsDroppedSoTheFirstNameAndTheIdsRead) {
  // Without the removal, the first column's name would be the mark followed by "id", and the
  // lookup by "id" would fail. The same reads must work with and without the mark; only the flag
  // that reports it differs.
  for (const bool mark : {false, true}) {
    const std::string text = std::string(mark ? "\xEF\xBB\xBF" : "") + "id,name\n1,a\n2,b\n";
    CsvTable table("T", text, true, true);
    EXPECT_EQ(table.HadByteOrderMark(), mark);
    EXPECT_EQ(table.Read(0, 0), "id") << mark;
    EXPECT_EQ(table.GetColumnByColumnName("id"), 0) << mark;
    EXPECT_EQ(table.Read("2", "name"), "b") << mark;
  }
}

// None gives an empty text here, whereas GetData falls back to CRLF when no break was detected.
TEST_F(CsvTableTest, LinkBreakTexts) {
  EXPECT_EQ(CsvTable::GetLinkBreak(LB::CRLF), "\r\n");
  EXPECT_EQ(CsvTable::GetLinkBreak(LB::LF), "\n");
  EXPECT_EQ(CsvTable::GetLinkBreak(LB::CR), "\r");
  EXPECT_EQ(CsvTable::GetLinkBreak(LB::None), "");
}

// A small game-style table: names, types, two data rows.
class CsvTableReadTest : public CsvTableTest {
 protected:
  // Names are row 0 and types row 1, so id "0" is in row 2 and id "1" in row 3. Row 3 has no note
  // cell on purpose, which gives the tests a row shorter than the first.
  CsvTable table{"CSVSign", "id,reward,note\nint,string,string\n0,coin:100,a\n1,coin:200\n", true, true};
};

// The argument's type picks the meaning: a number is a position and a string is an id or a column
// name. Read("1", ...) therefore reads row 3, not row 1.
TEST_F(CsvTableReadTest, ReadsByPositionNameAndId) {
  EXPECT_EQ(table.Read(2, 1), "coin:100");
  EXPECT_EQ(table.Read(3, "reward"), "coin:200");
  EXPECT_EQ(table.Read("1", "reward"), "coin:200");
  EXPECT_EQ(table.Read("0", 2), "a");
  EXPECT_EQ(table.GetRowByID("1"), 3);
  EXPECT_EQ(table.GetColumnByColumnName("note"), 2);
}

TEST_F(CsvTableReadTest, ReadsOutsideTheTableAreEmpty) {
  // The pair {3, 2} lies in an existing row that has only two cells, and row 4 is the first past
  // the end. A missing cell reads the same as an empty one, so callers can't tell them apart by
  // the result.
  for (auto [row, column] : std::vector<std::pair<int, int>>{{-1, 0}, {0, -1}, {5, 0}, {3, 2}, {4, 0}})
    EXPECT_EQ(table.Read(row, column), "") << row << "," << column;
  EXPECT_EQ(table.Read(2, ""), "");
  EXPECT_EQ(table.Read(2, "missing"), "");
  EXPECT_EQ(table.Read("9", "reward"), "");
  EXPECT_EQ(table.GetColumnByColumnName(""), -1);
  EXPECT_EQ(table.GetRowByID("9"), -1);
}

// With the id flag off, a lookup by id finds nothing even though the first column holds "b";
// reading by position still works.
TEST_F(CsvTableTest, IdsAreRegisteredButOnlyAnsweredWithAnIdColumn) {
  CsvTable table("t", "a,1\nb,2\n", true, false);
  EXPECT_EQ(table.GetRowByID("b"), -1);
  EXPECT_EQ(table.Read("b", 1), "");
  EXPECT_EQ(table.Read(1, 1), "2");
}

TEST_F(CsvTableTest, ColumnNamesNeedResolvingAndTheLastRepeatWins) {
  CsvTable plain("t", "a,b\n1,2\n", false, true);
  EXPECT_EQ(plain.GetColumnByColumnName("a"), -1);
  CsvTable repeated("t", "x,,x\n1,2,3\n", true, true);
  // The name x stands in columns 0 and 2, and the later one wins, so the read gives 3 and not 1.
  EXPECT_EQ(repeated.GetColumnByColumnName("x"), 2);
  EXPECT_EQ(repeated.Read(1, "x"), "3");
}

TEST_F(CsvTableTest, RepeatedIdPointsAtTheLaterRow) {
  CsvTable table("t", "k,1\nk,2\n", false, true);
  EXPECT_EQ(table.GetRowByID("k"), 1);
}

TEST_F(CsvTableReadTest, IndicesAreNotRebuiltWhenRowsMove) {
  // The new row pushes id 0 from row 2 to row 3 and id 1 from row 3 to row 4. The new id is
  // registered, but the old entries keep their numbers, so a read by an old id after such an
  // insert returns another row's cells.
  table.InsertData(2, "9,coin:900\n");
  EXPECT_EQ(table.GetRowByID("9"), 2);
  EXPECT_EQ(table.GetRowByID("0"), 2);  // the old position, which now holds id 9
  EXPECT_EQ(table.GetRowByID("1"), 3);  // the old position, which now holds id 0
  EXPECT_EQ(table.Read("1", 0), "0");
  table.Append("name,x\n");
  EXPECT_EQ(table.GetColumnByColumnName("name"), -1);  // the name index is built once
}

// A negative position inserts at the start and one past the end appends. Four rows plus these two
// make six, and the empty text inserted last adds none.
TEST_F(CsvTableReadTest, InsertPositionIsClamped) {
  table.InsertData(-5, "first\n");
  table.InsertData(100, "last\n");
  EXPECT_EQ(table.Read(0, 0), "first");
  EXPECT_EQ(table.Read(table.RowCount() - 1, 0), "last");
  table.InsertData(1, "");
  EXPECT_EQ(table.RowCount(), 6);
}

TEST_F(CsvTableTest, WriteBeyondTheEndGrowsTheTable) {
  CsvTable table("t", "a\nb\nc\n", false, true);
  EXPECT_EQ(table.Read(5, 0), "");
  // Rows 3 and 4 are created without cells, while row 5 is filled with empty cells up to column 2.
  // The read before it, at the same row, must not have grown the table.
  table.Write(5, 2, "v");
  EXPECT_EQ(table.RawDataList(), (Rows{{"a"}, {"b"}, {"c"}, {}, {}, {"", "", "v"}}));
}

// An empty value is written only where a cell already exists: it clears "b" at (0, 1) but adds
// neither column 5 nor row 3. Negative positions are ignored even when the value has text.
TEST_F(CsvTableTest, EmptyWritesNeverGrowTheTable) {
  CsvTable table("t", "a,b\n", false, true);
  table.Write(0, 5, "");
  table.Write(3, 0, "");
  table.Write(0, 1, "");
  table.Write(-1, 0, "x");
  table.Write(0, -1, "x");
  EXPECT_EQ(table.RawDataList(), (Rows{{"a", ""}}));
}

// Row 3 starts with two cells, so writing its note lengthens it. A write to an unknown id or
// column name is dropped and adds no row, hence the count of four. Writing to column 0 registers
// the new id beside the old one, so both "7" and "1" lead to row 3.
TEST_F(CsvTableReadTest, WritesByNameAndIdAndReRegisterTheRowId) {
  table.Write("1", "note", "b");
  table.Write(2, "note", "c");
  table.Write("0", 1, "coin:1");
  table.Write("9", "note", "ignored");
  table.Write(2, "missing", "ignored");
  EXPECT_EQ(table.Read(3, 2), "b");
  EXPECT_EQ(table.Read(2, 2), "c");
  EXPECT_EQ(table.Read(2, 1), "coin:1");
  EXPECT_EQ(table.RowCount(), 4);
  table.Write(3, 0, "7");
  EXPECT_EQ(table.GetRowByID("7"), 3);
  EXPECT_EQ(table.GetRowByID("1"), 3);  // the old id is not forgotten
}

TEST_F(CsvTableReadTest, Removals) {
  // Removing a value closes the gap: 0, coin:100, a becomes 0, a, so the note now sits in column
  // 1. Later column removals work on these shifted positions.
  table.RemoveValue(2, 1);
  EXPECT_EQ(table.RawDataList()[2], (CsvTable::Row{"0", "a"}));
  table.RemoveValue(2, 9);
  table.RemoveValue(3, "reward");
  EXPECT_EQ(table.RawDataList()[3], (CsvTable::Row{"1"}));
  // Removes column 2 in the rows that reach that far and forgets the name. Row 2 has already
  // shrunk to two cells, so its "a" survives.
  table.RemoveColumn("note");
  EXPECT_EQ(table.GetColumnByColumnName("note"), -1);
  EXPECT_EQ(table.RawDataList()[0], (CsvTable::Row{"id", "reward"}));
  table.RemoveColumn(-1);
  table.RemoveColumn(0);
  // The last row has lost all its cells but still counts as a row. Removing row 0 therefore leaves
  // three, while the out-of-range row 9 changed nothing.
  EXPECT_EQ(table.RawDataList(), (Rows{{"reward"}, {"string"}, {"a"}, {}}));
  table.RemoveRow(9);
  table.RemoveRow(0);
  EXPECT_EQ(table.RowCount(), 3);
}

TEST_F(CsvTableTest, FindValue) {
  CsvTable empty("t", "", false, false);
  EXPECT_EQ(empty.FindValue("x"), CsvTableCoords(-1, -1));

  CsvTable table("t", "a,b,a\nb,a\n", false, false);
  struct Case {
    CsvTableCoords start;
    const char* value;
    CsvTableCoords found;
  };
  // The search includes the start cell and goes row by row; the start column applies to the first
  // row alone, so from {0, 3} it finds "a" at {1, 1}. Negative starts count as 0. Matching
  // respects case, and an empty value is never found, giving {-1, -1}.
  const Case cases[] = {
      {{0, 0}, "a", {0, 0}},  {{0, 1}, "a", {0, 2}},  {{0, 3}, "a", {1, 1}}, {{1, 0}, "b", {1, 0}},
      {{0, -4}, "b", {0, 1}}, {{-3, 0}, "a", {0, 0}}, {{2, 0}, "a", {-1, -1}}, {{0, 0}, "A", {-1, -1}},
      {{0, 0}, "", {-1, -1}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(table.FindValue(c.value, c.start), c.found) << c.value << " from " << c.start.row << "," << c.start.column;
}

TEST_F(CsvTableTest, CoordsSet) {
  CsvTableCoords coords;
  EXPECT_EQ(coords, CsvTableCoords(-1, -1));
  coords.Set(3, 4);
  EXPECT_EQ(coords.row, 3);
  EXPECT_EQ(coords.column, 4);
}

TEST_F(CsvTableTest, GetDataPadsRowsAndUsesTheDetectedLineBreak) {
  CsvTable table("t", "a,b\nc,d,e\n", false, false);
  // Each row is filled up to the widest one, three cells here, so "a,b" is written as "a,b,".
  // Arguments given to GetData replace both the detected break and the shared separator.
  EXPECT_EQ(table.GetData(), "a,b,\nc,d,e\n");
  EXPECT_EQ(table.GetData(LB::CR, ';'), "a;b;\rc;d;e\r");
}

TEST_F(CsvTableTest, GetDataDefaultsToCrLf) {
  CsvTable table("t", "a,b", false, false);
  EXPECT_EQ(table.GetData(), "a,b\r\n");
}

TEST_F(CsvTableTest, GetDataQuotesCellsThatNeedIt) {
  CsvTable table("t", "", false, false);
  table.Write(0, 0, "a,b");
  table.Write(0, 1, "say \"hi\"");
  table.Write(0, 2, "x\ny");
  table.Write(0, 3, "p\rq");
  table.Write(0, 4, "a;b");
  // Whether a comma or semicolon needs quotes depends on the separator used for this output, so
  // "a,b" and "a;b" swap roles between the two calls. Quotes, CR and LF are quoted in both,
  // whichever line break ends the rows.
  EXPECT_EQ(table.GetData(LB::LF), "\"a,b\",\"say \"\"hi\"\"\",\"x\ny\",\"p\rq\",a;b\n");
  EXPECT_EQ(table.GetData(LB::LF, ';'), "a,b;\"say \"\"hi\"\"\";\"x\ny\";\"p\rq\";\"a;b\"\n");
}

TEST_F(CsvTableTest, GetDataReadsBackAsTheSameCells) {
  const std::string text = "id,name\r\n1,\"a,b\"\r\n2,\"say \"\"hi\"\"\"\r\n\r\n3,\"x\ny\",\"\"\"\"\r\n";
  CsvTable table("t", text, false, false);
  CsvTable copy("t", table.GetData(), false, false);
  Rows padded = table.RawDataList();
  // Writing fills short rows up to three cells, so the original rows are widened before the
  // comparison. The blank line, read as one empty cell, comes back as three empty cells.
  for (auto& row : padded) row.resize(3);
  EXPECT_EQ(copy.RawDataList(), padded);
  EXPECT_EQ(copy.GetData(), table.GetData());
}

// Two marks: the reader drops one, so the first cell starts with the other. Written unquoted, that
// cell's mark would be dropped again on the next read.
TEST_F(CsvTableTest, AFirstCellThatStartsWithAByteOrderMarkReadsBack) {
  const std::string mark = "\xEF\xBB\xBF";
  CsvTable table("t", mark + mark + "id,name\n" + mark + "1,a\n", false, false);
  EXPECT_EQ(table.RawDataList(), (Rows{{mark + "id", "name"}, {mark + "1", "a"}}));
  // The cell in the second row is quoted as well, though it isn't at the start of the text. In the
  // first cell the opening quote now comes before the mark, so the next read keeps it as part of
  // the cell.
  EXPECT_EQ(table.GetData(LB::LF), "\"" + mark + "id\",name\n\"" + mark + "1\",a\n");
  CsvTable copy("t", table.GetData(), false, false);
  EXPECT_FALSE(copy.HadByteOrderMark());
  EXPECT_EQ(copy.RawDataList(), table.RawDataList());
}

// A row without cells still writes its line break, the LF detected from "a\n". A table without
// rows writes nothing, not even the default CRLF.
TEST_F(CsvTableTest, GetDataOfEmptyRows) {
  CsvTable table("t", "a\n", false, false);
  table.RemoveValue(0, 0);
  EXPECT_EQ(table.GetData(), "\n");
  CsvTable empty("t", "", false, false);
  EXPECT_EQ(empty.GetData(), "");
}

}  // namespace
}  // namespace KivUtils::EasyCSV
