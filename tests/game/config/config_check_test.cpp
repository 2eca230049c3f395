/*
 * Runs the config checker on the shipped tables and on deliberately damaged temporary copies, and
 * compares the text of the problems it reports. Each damaging test builds a TableCopy, edits its
 * files on disk through line and cell helpers, then calls Check, which reads the folder again and
 * hands the texts to CheckConfigTexts. The fault suite pairs an edit with a message fragment and a
 * total problem count, so follow-on problems show up as well. The last test starts the built
 * program, found through the PADDY_BIN environment variable, and looks at its output lines and
 * exit code.
 */
#include "game/config/config_check.h"

#include <gtest/gtest.h>

#include "support/temp_folder.h"
#include <stdlib.h>
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/log.h"
#include "game/config/csv_helper.h"

namespace fs = std::filesystem;

namespace {

// Comparing lines of text instead of a problem count makes a failed expectation print the
// offending messages.
std::vector<std::string> Texts(const std::vector<ConfigProblem>& problems) {
  std::vector<std::string> lines;
  for (const ConfigProblem& problem : problems) lines.push_back(problem.ToString());
  return lines;
}

// Knows nothing of quotes, so it fits only tables whose cells hold neither quotes nor commas. An
// empty line gives no cells at all, not one empty cell.
std::vector<std::string> SplitCells(const std::string& line) {
  std::vector<std::string> cells;
  std::stringstream in(line);
  std::string cell;
  while (std::getline(in, cell, ',')) cells.push_back(cell);
  // getline yields nothing after a final comma, so the empty last cell is added by hand: "a,b,"
  // gives a, b and an empty cell. Without this, an edit to such a row would drop its last column
  // when the line is joined again.
  if (!line.empty() && line.back() == ',') cells.emplace_back();
  return cells;
}

// The inverse of SplitCells: a, b and an empty cell become "a,b,", so a row that is split, edited
// and joined changes in the edited cell alone.
std::string JoinCells(const std::vector<std::string>& cells) {
  std::string line;
  for (std::size_t i = 0; i < cells.size(); ++i) line += (i ? "," : "") + cells[i];
  return line;
}

// A copy of the shipped tables in a fresh temp folder (top/CSVRoot), edited line by line. The
// shipped tables hold no quoted cells, so a line is one row and a comma separates two cells.
class TableCopy {
 public:
  // The copy step creates the CSVRoot folder itself. Because the files sit one level below the
  // temp folder, a test can also place a file beside the tables but outside their folder, and it
  // is still cleaned up.
  TableCopy() {
    top = MakeTempFolder("paddy-config");
    dir = top / "CSVRoot";
    fs::copy(fs::path(PADDY_SOURCE_DIR) / "assets" / "CSVRoot", dir);
  }
  ~TableCopy() {
    // The overload with an error code is used because an exception leaving a destructor would end
    // the whole test program; a folder that can't be removed is left behind instead.
    std::error_code ignored;
    fs::remove_all(top, ignored);
  }

  // Element 0 is row 1 of the checker's messages. A file that can't be opened gives an empty list,
  // and the checked at() in the cell helpers then throws.
  std::vector<std::string> Lines(const std::string& table) const {
    std::ifstream in(File(table));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
  }
  // Replaces the whole file and ends every line with a line feed, the last one included. A test
  // that needs an unterminated last line has to write the file itself.
  void Write(const std::string& table, const std::vector<std::string>& lines) const {
    std::ofstream out(File(table), std::ios::trunc);
    for (const std::string& line : lines) out << line << '\n';
  }
  // row counts from 1 like the checker's lines; column from 0.
  std::string Cell(const std::string& table, int row, int column) const {
    return SplitCells(Lines(table).at(row - 1)).at(column);
  }
  // Replaces an existing cell and can't add one: a row or column outside the table throws from
  // at(), which fails the test instead of leaving the table silently unedited. Each call reads and
  // rewrites the file, so edits to one table build on each other.
  void SetCell(const std::string& table, int row, int column, const std::string& value) const {
    auto lines = Lines(table);
    auto cells = SplitCells(lines.at(row - 1));
    cells.at(column) = value;
    lines[row - 1] = JoinCells(cells);
    Write(table, lines);
  }
  // The rows of names and types are kept without asking the predicate, so the table must have at
  // least these two lines. A predicate that reads cells[0] also relies on there being no blank
  // data lines, since those split into no cells.
  void RemoveRows(const std::string& table, const std::function<bool(const std::vector<std::string>&)>& drop) const {
    auto lines = Lines(table);
    std::vector<std::string> kept(lines.begin(), lines.begin() + 2);
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (!drop(SplitCells(lines[i]))) kept.push_back(lines[i]);
    }
    Write(table, kept);
  }
  void RemoveLastRow(const std::string& table) const {
    auto lines = Lines(table);
    lines.pop_back();
    Write(table, lines);
  }
  // The line goes in as given, without any splitting, so a test can append rows with too many
  // cells or a missing id.
  void AppendLine(const std::string& table, const std::string& line) const {
    auto lines = Lines(table);
    lines.push_back(line);
    Write(table, lines);
  }

  // Reads the files anew on each call, so it sees every edit written before it.
  std::vector<ConfigProblem> Check() const { return CheckConfigTexts(ConfigManager::FolderTexts(dir.string())); }

  // The folder the destructor deletes; dir lies inside it and is the one handed to the checker.
  fs::path top;
  fs::path dir;

 private:
  // The list of tables is a .txt file and the tables it lists are .csv files; this lets the
  // helpers take the bare table name for both.
  fs::path File(const std::string& table) const { return dir / (table + (table == "CSVRoot" ? ".txt" : ".csv")); }
};

class ConfigCheckTest : public ::testing::Test {
 protected:
  // Runs after each test here and in the fault suite derived from this fixture. The helper is
  // cleared through a static call, so its state isn't tied to the lifetime of a test object.
  void TearDown() override { KivUtils::EasyCSV::CsvHelper::Clear(); }
  engine::LogCapture log;  // the loader's own lines stay out of the test output
};

TEST_F(ConfigCheckTest, ShippedTablesPass) {
  EXPECT_EQ(Texts(CheckConfigTexts(ConfigManager::ShippedTexts())), std::vector<std::string>{});
  // The folder reader takes the assets folder as well as a copy of CSVRoot itself.
  EXPECT_EQ(Texts(CheckConfigTexts(ConfigManager::FolderTexts(PADDY_SOURCE_DIR "/assets"))), std::vector<std::string>{});
  // The temporary copy lives until the end of the full expression, so its folder still exists
  // while it is checked. An unedited copy must pass, or the damaged copies below would report more
  // than their own fault.
  EXPECT_EQ(Texts(TableCopy().Check()), std::vector<std::string>{});
}

// Four independent faults in four tables, shared by the in-process test and the command test,
// which both expect four lines. Rows 1 and 2 hold names and types and level 0 is row 3, so level 5
// is row 8; in the same way seed 2 is row 5. A fault added here changes both tests.
void Break(const TableCopy& copy) {
  copy.SetCell("CSVSeedBase", 5, 1, "10x4");                                        // seed 2's yield
  copy.RemoveRows("CSVSeedLvUp", [](const auto& cells) { return cells[0] == "5"; });  // seed 5's levels
  copy.SetCell("CSVLandLvUp", 8, 3, "1");                                           // level 5's upNeed
  copy.RemoveLastRow("CSVSign");                                                    // day 7
}

TEST_F(ConfigCheckTest, BrokenCopyGivesOneLinePerFault) {
  TableCopy copy;
  // The expected message quotes the value in the row above the damaged one. Reading it from the
  // copy keeps the test valid when the shipped numbers change.
  const std::string before = copy.Cell("CSVLandLvUp", 7, 3);
  Break(copy);
  // Compares whole lines and their order, so it also fixes the order in which the tables are
  // reported.
  EXPECT_EQ(Texts(copy.Check()), (std::vector<std::string>{
                                     "CSVSeedBase row 5 yield=\"10x4\": not a 32-bit whole number",
                                     "CSVSeedLvUp: no level rows for seed 5",
                                     "CSVLandLvUp row 8 upNeed=\"1\": falls below the row before (" + before +
                                         "); cumulative values never fall",
                                     "CSVSign: 6 days; the sign-in has 7",
                                 }));
}

// One edit and what it must lead to. The name becomes part of the test's name, so it may hold only
// letters, digits and underscores and must be unique in the suite.
struct FaultCase {
  const char* name;
  std::function<void(const TableCopy&)> edit;
  std::string fragment;
  std::size_t lines;  // problems the fault gives
};

class ConfigCheckFaultTest : public ConfigCheckTest, public ::testing::WithParamInterface<FaultCase> {};

TEST_P(ConfigCheckFaultTest, IsReported) {
  TableCopy copy;
  GetParam().edit(copy);
  const std::vector<std::string> lines = Texts(copy.Check());
  // The exact count catches a fault that starts to cause extra messages, which the search for the
  // fragment alone would let through.
  EXPECT_EQ(lines.size(), GetParam().lines) << ::testing::PrintToString(lines);
  bool found = false;
  for (const std::string& line : lines) found = found || line.find(GetParam().fragment) != std::string::npos;
  EXPECT_TRUE(found) << GetParam().fragment << " not in " << ::testing::PrintToString(lines);
}

// The message can name another table than the edited one: a prestige of 5 in CSVHouse row 3 is
// reported against CSVHonourTitle, as is the removal of the last CSVCar row. The edits run inside
// the test body, each on its own fresh copy.
INSTANTIATE_TEST_SUITE_P(
    Faults, ConfigCheckFaultTest,
    ::testing::Values(
        FaultCase{"EventCmd", [](const TableCopy& c) { c.SetCell("CSVEvent", 5, 2, "coin_yieldRate_x_30"); },
                  "CSVEvent row 5 cmd=\"coin_yieldRate_x_30\": item \"coin_yieldRate_x_30\" is not of the form", 1},
        FaultCase{"EventCmdWithoutAmount", [](const TableCopy& c) { c.SetCell("CSVEvent", 3, 2, "null"); },
                  "CSVEvent row 3 cmd=\"null\": no amount", 1},
        FaultCase{"ThreeEvents", [](const TableCopy& c) { c.RemoveLastRow("CSVEvent"); },
                  "CSVEvent: 3 events; there are 4", 1},
        FaultCase{"EventOrder",
                  [](const TableCopy& c) {
                    // Two rows get the wrong type, so two problems are expected; the fragment
                    // matches the one for row 3.
                    c.SetCell("CSVEvent", 3, 0, "DiveBird");
                    c.SetCell("CSVEvent", 5, 0, "Deinsectization");
                  },
                  "CSVEvent row 3 type=\"DiveBird\": expected Deinsectization", 2},
        FaultCase{"SevenClothes", [](const TableCopy& c) { c.RemoveLastRow("CSVClothes"); },
                  "CSVClothes: 7 levels; there are 8 (one per farmer skin)", 1},
        FaultCase{"FirstTitleNeedsPrestige", [](const TableCopy& c) { c.SetCell("CSVHouse", 3, 3, "5"); },
                  "CSVHonourTitle row 3 prestige=\"5\": the first title needs", 1},
        FaultCase{"MoreTitlesThanCarLevels", [](const TableCopy& c) { c.RemoveLastRow("CSVCar"); },
                  "CSVHonourTitle: 6 titles but CSVCar has 5 levels", 1},
        FaultCase{"EmptyName", [](const TableCopy& c) { c.SetCell("CSVLandLvUp", 4, 4, ""); },
                  "CSVLandLvUp row 4 name: empty name", 1},
        FaultCase{"LandZeroAllowsNoSeed", [](const TableCopy& c) { c.SetCell("CSVLandLvUp", 3, 2, "-1"); },
                  "CSVLandLvUp row 3 seedLimit=\"-1\": land level 0 must allow seed 0", 1},
        FaultCase{"LandIdsOutOfOrder", [](const TableCopy& c) { c.SetCell("CSVLandLvUp", 5, 0, "9"); },
                  "CSVLandLvUp row 5 id=\"9\": expected 2", 1},
        FaultCase{"SeedLevelOutOfOrder", [](const TableCopy& c) { c.SetCell("CSVSeedLvUp", 4, 1, "3"); },
                  "CSVSeedLvUp row 4 seedLv=\"3\": expected 1", 1},
        FaultCase{"SevenSeeds", [](const TableCopy& c) { c.RemoveLastRow("CSVSeedBase"); },
                  "CSVSeedBase: 7 seeds; the game has 8", 1},
        FaultCase{"OfflineIntervalZero", [](const TableCopy& c) { c.SetCell("CSVConfig", 4, 1, "0"); },
                  "CSVConfig row 4 objectValue=\"0\": offlineInterval is at least 1", 1},
        FaultCase{"SettingMissing",
                  [](const TableCopy& c) { c.RemoveRows("CSVConfig", [](const auto& cells) { return cells[0] == "adReduceTime"; }); },
                  "CSVConfig objectValue: no value for adReduceTime", 1},
        FaultCase{"SignReward", [](const TableCopy& c) { c.SetCell("CSVSign", 3, 1, "coin200"); },
                  "CSVSign row 3 reward=\"coin200\": not of the form kind:count", 1},
        FaultCase{"SignRewardSigned", [](const TableCopy& c) { c.SetCell("CSVSign", 4, 1, "coin:+300"); },
                  "CSVSign row 4 reward=\"coin:+300\": not of the form kind:count", 1},
        FaultCase{"RowWithoutId", [](const TableCopy& c) { c.AppendLine("CSVTask", ",收获,5"); },
                  "row without an id in cell 0 is skipped", 1},
        FaultCase{"MissingColumn", [](const TableCopy& c) { c.SetCell("CSVCar", 1, 3, "prestig"); },
                  "CSVCar row 1 prestige: column missing", 2},  // and "prestig" is an unknown column
        FaultCase{"ByteOrderMark",
                  [](const TableCopy& c) {
                    auto lines = c.Lines("CSVHonourTitle");
                    // The three bytes go directly before the first column name. With one problem
                    // expected, the mark must be reported without the first column also being
                    // reported as missing.
                    lines[0] = "\xEF\xBB\xBF" + lines[0];
                    c.Write("CSVHonourTitle", lines);
                  },
                  "CSVHonourTitle row 1: the text starts with a UTF-8 byte-order mark", 1},
        FaultCase{"LastLineDroppedByTheReader",
                  [](const TableCopy& c) {
                    auto lines = c.Lines("CSVTask");
                    std::string text;
                    for (const std::string& line : lines) text += line + "\n";
                    // Written directly because Write would end the last line with a line feed. The
                    // row "99,收获," has an empty last cell and no line break, the combination the
                    // reader drops. The temporary stream closes at the end of the statement, so
                    // the text is on disk before the check.
                    std::ofstream(c.dir / "CSVTask.csv", std::ios::trunc) << text << "99,收获,";
                  },
                  "so it is dropped; end the file with a line break", 1},
        FaultCase{"DuplicateColumn",
                  [](const TableCopy& c) {
                    auto lines = c.Lines("CSVSeedBase");
                    // The first row gets a name, the second a type and the others a value, so the
                    // rows stay equally long and the repeated name is the one fault left.
                    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] += i == 0 ? ",yield" : i == 1 ? ",int" : ",999999";
                    c.Write("CSVSeedBase", lines);
                  },
                  "CSVSeedBase row 1 yield: column named twice: the game reads only the last", 1},
        FaultCase{"YieldThatOverflowsTheSums", [](const TableCopy& c) { c.SetCell("CSVSeedBase", 3, 1, "2147483647"); },
                  "CSVSeedBase row 3 yield=\"2147483647\": a harvest at the top level with every bonus would pay", 1},
        FaultCase{"UnknownColumn",
                  [](const TableCopy& c) {
                    auto lines = c.Lines("CSVTask");
                    // Name, type and value are added together here too, so that no problem about
                    // cell counts or a type row joins the unknown column.
                    for (std::size_t i = 0; i < lines.size(); ++i) lines[i] += i == 0 ? ",bonus" : i == 1 ? ",int" : ",1";
                    c.Write("CSVTask", lines);
                  },
                  "CSVTask row 1 bonus: unknown column", 1},
        FaultCase{"ExtraCells", [](const TableCopy& c) { c.AppendLine("CSVTask", "9,收获,5,7"); },
                  "CSVTask row 8: 4 cells but the first row names 3 columns", 1},
        FaultCase{"WrongTypeRow", [](const TableCopy& c) { c.SetCell("CSVSign", 2, 1, "int"); },
                  "CSVSign row 2 reward=\"int\": the type row should say string", 1},
        FaultCase{"NulInAName", [](const TableCopy& c) { c.SetCell("CSVLandLvUp", 4, 4, std::string("a\0b", 3)); },
                  "holds a NUL character", 1},
        FaultCase{"HugeName", [](const TableCopy& c) { c.SetCell("CSVLandLvUp", 4, 4, std::string(5000, 'n')); },
                  "5000 bytes; a text is at most 256", 1},
        FaultCase{"UnclosedQuote", [](const TableCopy& c) { c.SetCell("CSVTask", 4, 1, "\"收获"); },
                  "CSVTask row 4: a quote opened on this line is never closed", 2},
        FaultCase{"HugeTable",
                  [](const TableCopy& c) {
                    auto lines = c.Lines("CSVTask");
                    // Ids run from 100 to 200099. The 100,100 rows with six-digit ids take 16
                    // bytes each with their line feed, about 1.6 million in all, which is beyond
                    // the limit of 1048576.
                    for (int i = 0; i < 200'000; ++i) lines.push_back(std::to_string(100 + i) + ",收获,5");
                    c.Write("CSVTask", lines);
                  },
                  "a table is at most 1048576", 2},
        FaultCase{"TableFileMissing", [](const TableCopy& c) { fs::remove(c.dir / "CSVTask.csv"); },
                  "CSVRoot: CSVRoot/CSVTask is listed but was not found", 2},
        FaultCase{"ListEntryOutsideTheFolder",
                  [](const TableCopy& c) {
                    // The file really exists one level above the table folder, so the "not found"
                    // message shows that the entry is refused and not merely absent.
                    std::ofstream(c.top / "outside.csv") << "id\nint\n1\n";
                    c.AppendLine("CSVRoot", "../outside");
                  },
                  "CSVRoot: ../outside is listed but was not found", 1}),
    [](const ::testing::TestParamInfo<FaultCase>& info) { return std::string(info.param.name); });

// The command itself: one line per problem on stdout and exit 1, or a summary and exit 0.
struct RunResult {
  // Stays -1 when the program wasn't started or didn't end by a normal exit, a value that no real
  // exit code has.
  int exitCode = -1;
  std::vector<std::string> lines;
};

// The command goes through the shell: the program path is quoted here, but the arguments are
// inserted as they are, so a caller must quote a folder path itself. Error output is discarded,
// which leaves only standard output in the lines.
RunResult RunPaddy(const std::string& arguments) {
  RunResult result;
  const char* bin = std::getenv("PADDY_BIN");
  if (bin == nullptr) return result;
  FILE* pipe = popen((std::string("'") + bin + "' " + arguments + " 2>/dev/null").c_str(), "r");
  if (pipe == nullptr) return result;
  std::array<char, 4096> buffer{};
  // A chunk can end in the middle of a line longer than the buffer, so all output is joined first
  // and split into lines afterwards.
  std::string out;
  while (std::fgets(buffer.data(), buffer.size(), pipe) != nullptr) out += buffer.data();
  // pclose returns a wait status, not the exit code, so the code has to be extracted from it. It
  // is called after the output has been read to its end, so the program is never cut off while
  // writing.
  const int status = pclose(pipe);
  result.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::stringstream in(out);
  for (std::string line; std::getline(in, line);) result.lines.push_back(line);
  return result;
}

TEST_F(ConfigCheckTest, CommandPrintsProblemsAndExitsNonZero) {
  if (std::getenv("PADDY_BIN") == nullptr) GTEST_SKIP() << "PADDY_BIN not set";
  const RunResult shipped = RunPaddy("check-config");
  EXPECT_EQ(shipped.exitCode, 0);
  // An ASSERT, because the next check reads the first line and must not run when there is none.
  ASSERT_EQ(shipped.lines.size(), 1u);
  EXPECT_EQ(shipped.lines[0].rfind("check-config: 11 tables", 0), 0u) << shipped.lines[0];

  TableCopy copy;
  Break(copy);
  const RunResult broken = RunPaddy("check-config '" + copy.dir.string() + "'");
  EXPECT_EQ(broken.exitCode, 1);
  // Just the number of lines is checked here; their wording is covered by the in-process test that
  // uses the same faults.
  EXPECT_EQ(broken.lines.size(), 4u) << ::testing::PrintToString(broken.lines);
}

}  // namespace
