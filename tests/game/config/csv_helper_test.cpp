/*
 * Checks the CSV layer from text to typed records and back. A table is created from text under a
 * name, cells are matched to struct fields by column name, and each is converted by the C++ type
 * of its field; records can also be written out as text with two header lines. In these tables row
 * indexes start at 0 with the names, row 1 holds the types and data begins at row 2. Separator,
 * registry and conversion callback are static, so the fixture resets them around each test.
 */
#include "game/config/csv_helper.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/log.h"

namespace csv_test {

// The values differ from the declaration order and one is negative, so reading a number as a
// position would show: "2" must give Mid, although High is the member at position 2.
enum class E_Grade { Low = 0, Mid = 2, High = 1, Minus = -1 };
KIV_CSV_ENUM(E_Grade, Low, Mid, High, Minus)

struct Point {
  // Without a callback, a Point read from a table keeps these zeros, since it has no conversion of
  // its own.
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// Has a field for each kind of conversion under test. The order in KIV_CSV_FIELDS is also the
// column order of written text, while reading goes by name, so a table may hold just some of the
// columns.
struct Row {
  int32_t id = 0;
  int64_t big = 0;
  float rate = 0;
  double exact = 0;
  std::string name;
  std::vector<int32_t> ints;
  std::vector<int64_t> longs;
  std::vector<float> floats;
  std::vector<double> doubles;
  std::vector<std::string> words;
  bool on = false;
  E_Grade grade = E_Grade::Low;
  Point at;
  KIV_CSV_FIELDS(Row, id, big, rate, exact, name, ints, longs, floats, doubles, words, on, grade, at)
};

struct Sign {
  int32_t id = 0;
  std::string reward;
  // The default is 7 so that a field left alone can be told from one read as 0.
  int32_t extra = 7;
  KIV_CSV_FIELDS(Sign, id, reward, extra)
};

// Filled from a table with one row per field, not one column per field.
struct Settings {
  int32_t offlineBase = 0;
  int32_t offlineInterval = 0;
  std::string title;
  KIV_CSV_FIELDS(Settings, offlineBase, offlineInterval, title)
};

}  // namespace csv_test

namespace KivUtils::EasyCSV {
namespace {

using csv_test::E_Grade;
using csv_test::Row;
using csv_test::Settings;
using csv_test::Sign;

class CsvHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CsvHelper::Init(',');
    CsvHelper::Clear();
    // Without a callback, fields of unknown type are left as they are, which the other tests rely
    // on.
    CsvHelper::onConvertFieldValue = nullptr;
  }
  void TearDown() override {
    CsvHelper::Clear();
    // A test's callback may capture its locals by reference, so it must not stay registered once
    // the test has ended.
    CsvHelper::onConvertFieldValue = nullptr;
    CsvHelper::Init(',');
  }
  // A game-style table of one column and one data row.
  static CsvHelper::TablePtr OneCell(const std::string& column, const std::string& cell) {
    // The second line is no real type name, and conversion still works because it follows the
    // struct field and not the type line. The cell ends up in row 2.
    return CsvHelper::Create("T", column + "\ntype\n" + cell + "\n", true, true);
  }
};

TEST_F(CsvHelperTest, Registry) {
  EXPECT_FALSE(CsvHelper::Contains("A"));
  EXPECT_EQ(CsvHelper::Get("A"), nullptr);
  auto first = CsvHelper::Create("A", "x\n", true, true);
  EXPECT_TRUE(CsvHelper::Contains("A"));
  EXPECT_EQ(CsvHelper::Get("A"), first);
  EXPECT_EQ(first->Name(), "A");
  // Creating under a name in use gives that name to the new table.
  auto second = CsvHelper::Create("A", "y\n", true, true);
  EXPECT_EQ(CsvHelper::Get("A"), second);
  EXPECT_EQ(first->Read(0, 0), "x");  // a replaced table stays usable by its holders
  CsvHelper::Clear();
  EXPECT_FALSE(CsvHelper::Contains("A"));
}

TEST_F(CsvHelperTest, InitSetsTheSeparator) {
  CsvHelper::Init(';');
  // With ';' as separator the comma is plain text, so the reward needs no quotes.
  auto table = CsvHelper::Create("S", "id;reward\nint;string\n3;coin:1,2\n", true, true);
  EXPECT_EQ(CsvHelper::PaddingData<Sign>(table.get(), 2).reward, "coin:1,2");
}

TEST_F(CsvHelperTest, ScalarConversions) {
  struct Case {
    const char* column;
    const char* cell;
    Row expected;
  };
  // Starts from a default Row and sets one field. Comparing the other fields as well then catches
  // a cell that lands in the wrong one.
  auto with = [](auto set) {
    Row r;
    set(r);
    return r;
  };
  // Numbers may have spaces around them or a plus sign, while strings keep their spaces.
  // 9007199254740993 is 2^53 + 1, which a double cannot hold, so a detour through floating point
  // would give a value one lower.
  const Case cases[] = {
      {"id", "42", with([](Row& r) { r.id = 42; })},
      {"id", " -7 ", with([](Row& r) { r.id = -7; })},
      {"id", "+5", with([](Row& r) { r.id = 5; })},
      {"big", "9007199254740993", with([](Row& r) { r.big = 9007199254740993LL; })},
      {"rate", "1.5", with([](Row& r) { r.rate = 1.5f; })},
      {"rate", "0.1", with([](Row& r) { r.rate = 0.1f; })},
      {"exact", "1e-3", with([](Row& r) { r.exact = 0.001; })},
      {"name", " 稻香 ", with([](Row& r) { r.name = " 稻香 "; })},
  };
  for (const Case& c : cases) {
    auto table = OneCell(c.column, c.cell);
    Row r = CsvHelper::PaddingData<Row>(table.get(), 2);
    EXPECT_EQ(r.id, c.expected.id) << c.column << "=" << c.cell;
    EXPECT_EQ(r.big, c.expected.big) << c.column << "=" << c.cell;
    EXPECT_EQ(r.rate, c.expected.rate) << c.column << "=" << c.cell;
    EXPECT_EQ(r.exact, c.expected.exact) << c.column << "=" << c.cell;
    EXPECT_EQ(r.name, c.expected.name) << c.column << "=" << c.cell;
  }
}

TEST_F(CsvHelperTest, Booleans) {
  // Just "1" and lower-case "true" count as true. Spaces are not trimmed here, unlike for numbers,
  // so " 1" is false.
  const std::pair<const char*, bool> cases[] = {{"1", true},    {"true", true}, {"True", false},
                                                {"TRUE", false}, {"yes", false}, {"0", false}, {" 1", false}};
  for (auto [cell, expected] : cases) {
    Row r;
    // Starting from the opposite value proves that false is written as well, and not merely left
    // in place.
    r.on = !expected;
    CsvHelper::ConvertFieldValue(MakeCsvField("on", &Row::on), r, cell);
    EXPECT_EQ(r.on, expected) << cell;
  }
}

TEST_F(CsvHelperTest, Arrays) {
  Row r;
  // An unreadable element becomes 0 and keeps its place, so later elements do not shift. A bad
  // single number, by contrast, leaves its field unchanged.
  CsvHelper::ConvertFieldValue(MakeCsvField("ints", &Row::ints), r, "3,x,5");
  EXPECT_EQ(r.ints, (std::vector<int32_t>{3, 0, 5}));
  // The vector is replaced, not extended: the three earlier elements are gone.
  CsvHelper::ConvertFieldValue(MakeCsvField("ints", &Row::ints), r, "7");
  EXPECT_EQ(r.ints, (std::vector<int32_t>{7}));
  // One comma separates two empty elements, and each reads as 0.
  CsvHelper::ConvertFieldValue(MakeCsvField("ints", &Row::ints), r, ",");
  EXPECT_EQ(r.ints, (std::vector<int32_t>{0, 0}));
  CsvHelper::ConvertFieldValue(MakeCsvField("longs", &Row::longs), r, "1,99999999999, 2");
  EXPECT_EQ(r.longs, (std::vector<int64_t>{1, 99999999999LL, 2}));
  CsvHelper::ConvertFieldValue(MakeCsvField("floats", &Row::floats), r, "0.5,-2,z");
  EXPECT_EQ(r.floats, (std::vector<float>{0.5f, -2.0f, 0.0f}));
  CsvHelper::ConvertFieldValue(MakeCsvField("doubles", &Row::doubles), r, "0.25,,1e2");
  EXPECT_EQ(r.doubles, (std::vector<double>{0.25, 0.0, 100.0}));
  // Strings in an array are neither trimmed nor dropped when empty, though numbers in an array may
  // have spaces.
  CsvHelper::ConvertFieldValue(MakeCsvField("words", &Row::words), r, " a,b ,,c");
  EXPECT_EQ(r.words, (std::vector<std::string>{" a", "b ", "", "c"}));
}

TEST_F(CsvHelperTest, QuotedArrayCellInACommaTable) {
  // The comma separates both cells and array elements, so the quotes keep the array in one cell,
  // which is split afterwards.
  auto table = CsvHelper::Create("T", "id,ints\nint,int[]\n1,\"1,2,3\"\n", true, true);
  EXPECT_EQ(CsvHelper::PaddingData<Row>(table.get(), 2).ints, (std::vector<int32_t>{1, 2, 3}));
}

TEST_F(CsvHelperTest, EnumerationsByNameOrNumber) {
  // Names match in any case, numbers by value. A name also reads as the number 0 and so matches
  // Low too. "mid" still gives Mid and "minus" gives Low because Minus is tried before Low and Mid
  // after it, as by rising value; in declaration order Minus would come last and win.
  const std::pair<const char*, E_Grade> cases[] = {
      {"Mid", E_Grade::Mid},     {"mid", E_Grade::Mid},     {"HIGH", E_Grade::High}, {"2", E_Grade::Mid},
      {"1", E_Grade::High},      {"-1", E_Grade::Minus},    {"0", E_Grade::Low},
      // A text that is no name and no number reads as 0.
      {"nothing", E_Grade::Low},
      // Minus matches by name, then Low (value 0) by the number 0; the last match wins.
      {"minus", E_Grade::Low},
      {"7", E_Grade::High},  // no member matches: unchanged
  };
  for (auto [cell, expected] : cases) {
    Row r;
    // Beginning with High separates "7", which changes nothing, from "nothing", which reads as 0
    // and sets Low.
    r.grade = E_Grade::High;
    CsvHelper::ConvertFieldValue(MakeCsvField("grade", &Row::grade), r, cell);
    EXPECT_EQ(r.grade, expected) << cell;
  }
}

TEST_F(CsvHelperTest, UnknownTypesGoToTheCallback) {
  auto table = CsvHelper::Create("T", "id,at\nint,Point\n1,3:4\n", true, true);
  EXPECT_EQ(CsvHelper::PaddingData<Row>(table.get(), 2).at, csv_test::Point{});

  std::vector<std::string> seen;
  // The callback gets the field, the record being filled and the raw cell text. It writes through
  // those pointers, as it returns nothing.
  CsvHelper::onConvertFieldValue = [&](const CsvFieldInfo& field, void* temp, const std::string& valueStr) {
    seen.push_back(std::string(field.name) + "|" + field.typeName + "|" + valueStr);
    // As gives a pointer when the asked type is that of the field and null otherwise, as the int
    // check below shows.
    if (auto* point = field.As<csv_test::Point>()) {
      // Takes single digits at fixed places: in "3:4", index 0 gives 3 and index 2 gives 4.
      point->x = valueStr[0] - '0';
      point->y = valueStr[2] - '0';
    }
    EXPECT_EQ(field.As<int>(), nullptr);
    // Proves that temp is the Row later returned. The table has no name column, so no cell sets
    // this field again.
    static_cast<Row*>(temp)->name = "seen";
  };
  Row r = CsvHelper::PaddingData<Row>(table.get(), 2);
  EXPECT_EQ(r.at, (csv_test::Point{3, 4}));
  EXPECT_EQ(r.name, "seen");
  EXPECT_EQ(r.id, 1);
  // One entry means that the int column did not pass through the callback.
  EXPECT_EQ(seen, (std::vector<std::string>{"at|Point|3:4"}));
}

TEST_F(CsvHelperTest, PaddingErrorsAreLoggedAndTheOtherFieldsStillRead) {
  auto table = CsvHelper::Create("CSVSign", "id,reward,extra\nint,string,int\nabc,coin:5,12x\n", true, true);
  engine::LogCapture log;
  Sign s = CsvHelper::PaddingData<Sign>(table.get(), 2);
  EXPECT_EQ(s.id, 0);
  EXPECT_EQ(s.reward, "coin:5");
  // "12x" is refused as a whole and not read as 12, and the default stays.
  EXPECT_EQ(s.extra, 7);
  // There is one message per bad cell, in field order. The row here counts from 0, so the first
  // data row is 2.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{
                "Csv padding data error! cannot read \"abc\" as Int32 (field id) At CSVSign, row:2",
                "Csv padding data error! cannot read \"12x\" as Int32 (field extra) At CSVSign, row:2"}));
}

TEST_F(CsvHelperTest, NumbersOutOfRangeAreErrors) {
  // One above the largest int32_t, 2147483647. It must be refused, not wrapped to a negative
  // number.
  auto table = OneCell("id", "2147483648");
  engine::LogCapture log;
  EXPECT_EQ(CsvHelper::PaddingData<Row>(table.get(), 2).id, 0);
  EXPECT_TRUE(log.ContainsPart("cannot read \"2147483648\" as Int32"));
}

TEST_F(CsvHelperTest, PaddingDataSkipsEmptyCellsAndMissingColumns) {
  // Row 2 has an empty id and row 3 ends after its id. The extra column does not exist, so that
  // field keeps its 7.
  auto table = CsvHelper::Create("T", "id,reward\nint,string\n,x\n5\n", true, true);
  Sign s = CsvHelper::PaddingData<Sign>(table.get(), 2);
  EXPECT_EQ(s.id, 0);
  EXPECT_EQ(s.reward, "x");
  EXPECT_EQ(s.extra, 7);
  EXPECT_EQ(CsvHelper::PaddingData<Sign>(table.get(), 3).id, 5);
}

TEST_F(CsvHelperTest, PaddingDataByRowIdAndName) {
  CsvHelper::Create("S", "id,reward\nint,string\n0,coin:1\n1,coin:2\n", true, true);
  EXPECT_EQ(CsvHelper::PaddingData<Sign>("S", 3).reward, "coin:2");
  // A string argument selects the row by the text of its id, an int by its index: "0" is found in
  // row 2.
  EXPECT_EQ(CsvHelper::PaddingData<Sign>("S", std::string("0")).reward, "coin:1");
  EXPECT_EQ(CsvHelper::PaddingData<Sign>("S", std::string("9")).reward, "");
  // The table has rows 0 to 3. Indexes on either side give a default record instead of failing, as
  // do an unknown id, an unknown name and a null table.
  for (int row : {-1, 4, 5}) EXPECT_EQ(CsvHelper::PaddingData<Sign>("S", row).reward, "") << row;
  EXPECT_EQ(CsvHelper::PaddingData<Sign>("missing", 2).extra, 7);
  EXPECT_EQ(CsvHelper::PaddingData<Sign>("missing", std::string("0")).extra, 7);
  EXPECT_EQ(CsvHelper::PaddingData<Sign>(nullptr, 2).extra, 7);
}

TEST_F(CsvHelperTest, ConvertToListSkipsRowsWithoutId) {
  // Row 3 is blank and row 4 has no id, so both are skipped. The last row has no line end and
  // still counts.
  CsvHelper::Create("S", "id,reward\nint,string\n0,coin:1\n\n,coin:x\n2,coin:3", true, true);
  std::vector<Sign> list = CsvHelper::ConvertToList<Sign>("S", 2);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].reward, "coin:1");
  EXPECT_EQ(list[1].id, 2);
  EXPECT_EQ(list[1].reward, "coin:3");
  EXPECT_TRUE(CsvHelper::ConvertToList<Sign>("missing", 2).empty());
  engine::LogCapture quiet;  // the header rows read as records too, with conversion errors
  // From row 0 the list also takes the two header rows, whose first cells "id" and "int" are not
  // empty: 2 + 2 = 4.
  EXPECT_EQ(CsvHelper::ConvertToList<Sign>("S", 0).size(), 4u);
}

TEST_F(CsvHelperTest, ConvertToDictionary) {
  CsvHelper::Create("S", "id,reward\nint,string\n0,coin:1\n\n5,coin:3\n", true, true);
  auto dict = CsvHelper::ConvertToDictionary<Sign>("S", 2);
  ASSERT_EQ(dict.size(), 2u);
  // Keys are the id as text, not as a number.
  EXPECT_EQ(dict.at("5").reward, "coin:3");
  EXPECT_TRUE(CsvHelper::ConvertToDictionary<Sign>("missing", 2).empty());

  CsvHelper::Create("D", "id,reward\nint,string\n1,a\n1,b\n", true, true);
  // A repeated id throws instead of letting one row replace the other.
  EXPECT_THROW(CsvHelper::ConvertToDictionary<Sign>("D", 2), std::invalid_argument);
}

TEST_F(CsvHelperTest, ConvertToObjectReadsOneFieldPerRow) {
  // The first column names the field and the second holds its value. The desc column and the row
  // named unused match no field and are ignored.
  CsvHelper::Create("CSVConfig",
                    "id,objectValue,desc\nstring,int,string\nofflineBase,100,x\nofflineInterval,abc,y\n"
                    "title,稻香,z\nunused,1,w\n",
                    true, true);
  engine::LogCapture log;
  std::optional<Settings> temp;
  Settings& s = CsvHelper::ConvertToObject<Settings>("CSVConfig", temp, 2);
  ASSERT_TRUE(temp.has_value());
  // The call creates the record in the empty optional and returns a reference into it, so s is
  // valid just as long as temp holds that record.
  EXPECT_EQ(&s, &*temp);
  EXPECT_EQ(s.offlineBase, 100);
  EXPECT_EQ(s.offlineInterval, 0);
  EXPECT_EQ(s.title, "稻香");
  // A bad value is logged twice in this form, and the second message names neither table nor row.
  EXPECT_EQ(log.Texts(engine::LogLevel::Error),
            (std::vector<std::string>{"Filed Error:offlineInterval param:abc",
                                      "Csv padding data error! cannot read \"abc\" as Int32 (field offlineInterval)"}));

  Settings kept;
  // Filling an existing record keeps its value where the cell is bad: 9 stays, while offlineBase
  // is overwritten with 100.
  kept.offlineInterval = 9;
  CsvHelper::ConvertToObject<Settings>("CSVConfig", kept);
  EXPECT_EQ(kept.offlineInterval, 9);
  EXPECT_EQ(kept.offlineBase, 100);
  Settings untouched;
  untouched.offlineBase = 3;
  // With no table the record comes back as it was given.
  EXPECT_EQ(CsvHelper::ConvertToObject<Settings>("missing", untouched).offlineBase, 3);
}

TEST_F(CsvHelperTest, ConvertToCsvString) {
  // An empty list gives no header lines either.
  EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<Sign>{}), "");
  std::vector<Sign> list(2);
  list[0] = {0, "coin:100", 1};
  list[1] = {1, "a,b", 2};
  // Lines are joined by CR LF with none at the end. A cell is quoted if it holds the separator.
  EXPECT_EQ(CsvHelper::ConvertToCsvString(list, ","),
            "id,reward,extra\r\nint,string,int\r\n0,coin:100,1\r\n1,\"a,b\",2");
  // With ';' the cell a,b needs no quotes. The third argument names a field to leave out of the
  // names, types and values alike.
  EXPECT_EQ(CsvHelper::ConvertToCsvString(list, ";", "extra"), "id;reward\r\nint;string\r\n0;coin:100\r\n1;a,b");
}

TEST_F(CsvHelperTest, ConvertToCsvStringTypeNamesAndCells) {
  Row r;
  r.id = 1;
  r.big = 2;
  r.rate = 0.1f;
  r.exact = 0.5;
  r.name = "say \"hi\"";
  r.ints = {1, 2};
  r.longs = {3};
  r.floats = {1.5f};
  r.doubles = {2.5};
  r.words = {"a", "b"};
  r.on = true;
  r.grade = E_Grade::Mid;
  // The enum is written as its number, 2 for Mid, and a Point as an empty cell, hence the comma at
  // the end. Arrays are joined by commas and so quoted from two elements on. 0.1f appears as 0.1,
  // without the extra digits it would show as a double.
  EXPECT_EQ(CsvHelper::ConvertToCsvString(std::vector<Row>{r}, ","),
            "id,big,rate,exact,name,ints,longs,floats,doubles,words,on,grade,at\r\n"
            "int,long,float,Double,string,int[],long[],float[],Double[],string[],Boolean,E_Grade,Point\r\n"
            "1,2,0.1,0.5,\"say \"\"hi\"\"\",\"1,2\",3,1.5,2.5,\"a,b\",true,2,");
}

TEST_F(CsvHelperTest, CsvStringReadsBackAsTheSameRecords) {
  std::vector<Sign> list(3);
  list[0] = {0, "coin:100", 1};
  list[1] = {1, "a,\"b\"", -2};
  // The line break lies inside a quoted cell, so reading back must not take it for the end of a
  // row.
  list[2] = {2, "x\ny", 3};
  auto table = CsvHelper::Create("R", CsvHelper::ConvertToCsvString(list), true, true);
  std::vector<Sign> back = CsvHelper::ConvertToList<Sign>(table.get(), 2);
  ASSERT_EQ(back.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back[i].id, list[i].id);
    EXPECT_EQ(back[i].reward, list[i].reward);
    EXPECT_EQ(back[i].extra, list[i].extra);
  }
}

TEST_F(CsvHelperTest, IsCsvStringValid) {
  struct Case {
    std::string text;
    bool valid;
    const char* reason;
  };
  // The line count is checked before the names, as the empty text shows. The line after the second
  // CR LF counts even when blank, so "x" passes that check and fails on id, the first field
  // missing.
  const Case cases[] = {
      {"id,reward,extra\r\nint,string,int\r\n1,a,2", true, ""},
      {"id,reward,extra\r\nint,string,int", false, "数据数量不够"},
      {"", false, "数据数量不够"},
      {"id,extra\r\nint,int\r\n1,2", false, "缺少字段reward"},
      {"x\r\n\r\n", false, "缺少字段id"},
      {"idreward_extra\r\n\r\n", true, ""},  // names are looked for as parts of the first line
  };
  for (const Case& c : cases) {
    // The old text has to be replaced on success too, where the reason becomes empty.
    std::string reason = "stale";
    EXPECT_EQ(CsvHelper::IsCsvStringValid<Sign>(c.text, reason), c.valid) << c.text;
    EXPECT_EQ(reason, c.reason) << c.text;
  }
  // Only fields the writer writes are required.
  std::string reason;
  // Neither exact, doubles nor grade is in this line, and it still passes. As names are sought as
  // parts of the line, on is found inside longs and at inside rate.
  EXPECT_TRUE(CsvHelper::IsCsvStringValid<Row>("id,big,rate,name,ints,longs,floats,words\r\n\r\n", reason));
}

TEST_F(CsvHelperTest, TypeNames) {
  // These names appear in conversion errors, as in "as Int32". The type line of written text has
  // its own, such as int and string[].
  EXPECT_EQ(CsvTypeName<int32_t>(), "Int32");
  EXPECT_EQ(CsvTypeName<std::vector<std::string>>(), "String[]");
  EXPECT_EQ(CsvTypeName<bool>(), "Boolean");
  EXPECT_EQ(CsvTypeName<E_Grade>(), "E_Grade");
  EXPECT_EQ(CsvTypeName<csv_test::Point>(), "Point");
}

}  // namespace
}  // namespace KivUtils::EasyCSV
