// Runs the built `paddy` binary ($PADDY_BIN) headless on a fresh data folder, as scripts and CI do.
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>

#include "support/paddy_run.h"
#include "support/temp_folder.h"
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/data_save.h"
#include "game/core/save_manager.h"

namespace {
namespace fs = std::filesystem;
using Json = nlohmann::ordered_json;

// What one finished process left behind. The status starts at -1, so a result that was not filled
// in cannot pass for a run that exited with 0.
struct RunResult {
  int status = -1;
  std::string out;
  std::string err;
  // Splits standard output at line ends. The newline after the last line adds no empty entry, and
  // empty output gives no lines, so the size is the number of answers printed.
  std::vector<std::string> OutLines() const {
    std::vector<std::string> lines;
    std::istringstream in(out);
    for (std::string l; std::getline(in, l);) lines.push_back(l);
    return lines;
  }
};

class DriverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    // A fatal failure here makes gtest skip the test body, and it returns before the null pointer
    // can reach the std::string below.
    ASSERT_NE(bin, nullptr) << "PADDY_BIN must name the paddy binary (ctest sets it)";
    paddy = bin;
    top = MakeTempFolder("paddy-driver");
    // Just the path: the folder is not created here, so a test that stores nothing first also
    // covers the store making its own folder.
    data = top / "data";
  }
  void TearDown() override { fs::remove_all(top); }

  // Runs paddy with `args`, `script` on standard input; collects both streams and the exit status.
  RunResult Paddy(const std::vector<std::string>& args, const std::string& script = "") {
    const paddy_test::PaddyRun run = paddy_test::RunPaddy(top, args, script);
    return RunResult{run.status, run.out, run.err};
  }

  // A headless run on this test's data folder at the usual test instant.
  RunResult Script(const std::string& script, std::vector<std::string> extra = {}) {
    // The "-" after --script makes paddy read the script from standard input, where the helper
    // sends it. Clock and seed are fixed so that a run can be repeated; a test that needs another
    // clock calls Paddy itself.
    std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--clock", "2026-12-22T08:00:00Z",
                                     "--seed",     "1",          "--script",    "-"};
    args.insert(args.end(), extra.begin(), extra.end());
    return Paddy(args, script);
  }

  // Stores a record the way the game does, through SaveManager on the SQLite store of `data`.
  void StoreRecord(const DataSave& record) {
    auto store = engine::SqlitePrefStore::Open(data);
    // A fatal assertion in a helper returns from the helper alone; the calling test goes on,
    // without a stored record.
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(std::move(store));
    SaveManager::Instance().Save("GAME", record);
    engine::Prefs::Install(nullptr);  // closes the file before paddy opens it
  }

  // Expects the dump to be the sole line on standard output, so stray output fails the test too.
  // With exceptions off, text that is no JSON comes back as a discarded value instead of throwing.
  static Json OnlyDump(const RunResult& run) {
    EXPECT_EQ(run.OutLines().size(), 1u) << run.out;
    return Json::parse(run.out, nullptr, false);
  }

  std::string paddy;
  fs::path top, data;
};

TEST_F(DriverTest, FirstStartSavesTheRecordWithItsFirstTask) {
  const RunResult run = Script("dump\nquit\n");
  ASSERT_EQ(run.status, 0) << run.err;
  const Json dump = OnlyDump(run);
  // The start-up draws the first task and saves the record (tests/app/app_boot_test.cpp).
  EXPECT_EQ(dump["save"]["taskSeedId"], 0);
  EXPECT_EQ(dump["derived"]["isSigned"], false);
  EXPECT_EQ(dump["derived"]["isUnlockDog"], false);
  EXPECT_EQ(dump["derived"]["isLandSeedEmpty"], true);
  // The folder did not exist: the store made it.
  EXPECT_TRUE(fs::is_regular_file(data / engine::SqlitePrefStore::kFileName));
}

// Stores a record in this process, then has two paddy processes play a little and dump it. Apart
// from the online time, what they report must equal the JSON this process makes of the same
// record, member order included.
TEST_F(DriverTest, LaterProcessesReadTheStoredRecordBackAsStored) {
  DataSave defaults;
  defaults.taskSeedId = 0;  // with a task, so that the start-up has nothing to draw and save
  defaults.taskTargetValue = 5;
  defaults.taskRewardValue = 25;
  StoreRecord(defaults);
  const Json stored = Json::parse(SaveManager::Instance().SaveAsJson(defaults));
  // The second round reads the file as the first paddy process left it, so it also covers what the
  // game itself wrote back.
  for (int restart = 0; restart < 2; ++restart) {
    SCOPED_TRACE(restart);
    const RunResult run = Script("advance 2\nframes 3\ndump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    Json save = OnlyDump(run)["save"];
    // The running farm records the online time every few seconds: a full 64-bit tick stamp.
    ASSERT_TRUE(save["offlineTime"].is_number_integer());
    // A stamp cut down to 32 bits could not pass 2^32, while ticks of a present-day date lie far
    // above it.
    EXPECT_GT(save["offlineTime"].get<int64_t>(), int64_t{1} << 32);
    // The online time moves with play, so the stored value replaces it before the whole records
    // are compared.
    save["offlineTime"] = stored["offlineTime"];
    EXPECT_EQ(save, stored);
    EXPECT_EQ(save.dump(), stored.dump()) << "members keep the stored order";
  }
}

// One stored record is read at three boot clocks around local midnight. The sign-in flag must
// change with the clock, while the dog flag and the count of signed days stay the same.
TEST_F(DriverTest, DerivedFlagsComeFromTheRecordAtTheBootClock) {
  DataSave record;
  record.signDayRecord = 7;
  // Signed on 2026-12-22 (Asia/Shanghai): the stamp is the next local midnight, as wall-clock ticks.
  record.lastSignTime = *engine::Clock::ParseIsoUtcTicks("2026-12-23T00:00:00Z");
  StoreRecord(record);
  const struct {
    const char* clock;
    bool isSigned;
  } cases[] = {
      {"2026-12-22T08:00:00Z", true},   // 16:00 local, the day of the sign-in
      {"2026-12-22T16:00:00Z", true},   // midnight exactly still counts
      {"2026-12-22T16:00:01Z", false},  // a second into the next local day
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.clock);
    const RunResult run = Paddy({"--headless", "--data-dir", data.string(), "--clock", c.clock, "--script", "-"}, "dump\n");
    ASSERT_EQ(run.status, 0) << run.err;
    const Json dump = OnlyDump(run);
    EXPECT_EQ(dump["derived"]["isSigned"], c.isSigned);
    EXPECT_EQ(dump["derived"]["isUnlockDog"], true);
    EXPECT_EQ(dump["save"]["signDayRecord"], 7);
  }
}

TEST_F(DriverTest, BadLineStopsWithItsNumberAndStatus2) {
  const struct {
    const char* script;
    const char* error;  // start of the stderr line
  } cases[] = {
      {"bogus\n", "line 1: unknown command \"bogus\""},
      {"# comment\n\nadvance x\n", "line 3: SECONDS must be a number"},
      {"advance\n", "line 1: usage: advance SECONDS [FPS]"},
      {"advance 1 2 3\n", "line 1: usage: advance SECONDS [FPS]"},
      {"advance -1\n", "line 1: SECONDS must not be negative"},
      {"advance 1 0\n", "line 1: FPS must be above 0"},
      {"advance 1e300\n", "line 1: SECONDS must be at most 1e9"},
      {"advance 1 1e17\n", "line 1: FPS must be at most 1000"},
      {"advance 1e9\n", "line 1: advance would run more than 10000000 frames"},
      {"frames 9223372036854775807\n", "line 1: N must be at most 10000000"},
      {"clock 2026-02-31T00:00:00Z\n", "line 1: not an ISO instant"},
      {"advance nan\n", "line 1: SECONDS must be a number"},
      {"frames 1.5\n", "line 1: N must be a whole number"},
      {"frames -2\n", "line 1: N must not be negative"},
      {"clock yesterday\n", "line 1: not an ISO instant"},
      {"dump now\n", "line 1: usage: dump"},
      {"frames 1\r\nDump\r\n", "line 2: unknown command \"Dump\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.script);
    const RunResult run = Script(c.script);
    EXPECT_EQ(run.status, 2);
    // rfind from position 0 matches at the start or not at all, so this is a prefix check and the
    // message may go on after the expected text.
    EXPECT_EQ(run.err.rfind(c.error, 0), 0u) << run.err;
  }
}

TEST_F(DriverTest, LinesBeforeABadOneRunAndNothingRunsAfterQuit) {
  // The first dump answers before the bad line is reached and the one after it does not run: one
  // line of output, yet status 2.
  RunResult run = Script("dump\nnope\ndump\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_EQ(run.OutLines().size(), 1u);
  // An unknown command after quit does no harm, so the status is 0. The script also covers
  // indented comments, blank lines and a comment behind a command.
  run = Script("  # a comment line\n\ndump   # trailing comment\nclock 2026-12-24T00:00:00Z\nquit\nnope\n");
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.OutLines().size(), 1u);
}

TEST_F(DriverTest, ScriptFromAFileAndLogsOnlyOnStderr) {
  StoreRecord(DataSave{});
  const fs::path file = top / "play.txt";
  std::ofstream(file) << "advance 0.5 30\ndump\n";
  // --debug lets every log line through (the record load logs one): none may reach stdout.
  const RunResult run = Paddy({"--headless", "--debug", "--data-dir", data.string(), "--script", file.string()});
  ASSERT_EQ(run.status, 0) << run.err;
  // OnlyDump also requires a single line of output, so a log line on standard output would fail
  // here.
  EXPECT_FALSE(OnlyDump(run).is_discarded());
  EXPECT_NE(run.err.find("LOAD JSON:GAMEDataSave:"), std::string::npos) << run.err;
}

TEST_F(DriverTest, HelpListsEveryOptionAndCommand) {
  const RunResult run = Paddy({"--help"});
  ASSERT_EQ(run.status, 0);
  for (const char* word : {"--help", "--version", "--headless", "--script FILE", "--data-dir DIR", "--clock ISO",
                           "--seed N", "--size WxH", "--screenshot FILE", "--debug", "check-config [DIR]",
                           "advance SECONDS [FPS]", "frames N", "clock ISO", "dump", "quit", "paddy saves restore N",
                           "paddy saves export FILE|-", "clipboard [set TEXT|clear]"})
    EXPECT_NE(run.out.find(word), std::string::npos) << word;
  const RunResult version = Paddy({"--version"});
  EXPECT_EQ(version.status, 0);
  // Checks the name in front and leaves the version number open, so a new version does not break
  // the test.
  EXPECT_EQ(version.out.rfind("paddy ", 0), 0u);
}

// Covers unknown options, missing or malformed values, a size with a zero side, a value given to a
// plain flag, and surplus arguments. All must give the same status and point to the help.
TEST_F(DriverTest, BadCommandLineExits2WithAHint) {
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{
           {"--bogus"}, {"--seed", "x"}, {"--seed", "-1"}, {"--clock", "noon"}, {"--size", "720"},
           {"--size", "0x10"}, {"--script"}, {"--debug=yes"}, {"extra"}, {"check-config", "a", "b"}}) {
    SCOPED_TRACE(args[0]);
    const RunResult run = Paddy(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.err.rfind("paddy: ", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("paddy --help"), std::string::npos);
  }
}

}  // namespace

// Losing the store must stop the start: playing on in memory would lose the player's progress at
// exit. The status is 1, where a bad command line or script line gives 2.
TEST_F(DriverTest, ADataFolderThatCannotBeOpenedEndsTheRunInsteadOfPlayingOnMemory) {
  // A plain file where the folder should be: the store cannot be made there.
  std::ofstream(top / "not-a-folder") << "x";
  // Script builds its arguments from `data` at the call, so the new path has to be set first.
  data = top / "not-a-folder";
  const RunResult run = Script("dump\nquit\n");
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("Prefs: cannot open the store in"), std::string::npos) << run.err;
  EXPECT_NE(run.err.find("cannot open the saved game"), std::string::npos) << run.err;
  // No output means the dump was not reached.
  EXPECT_TRUE(run.out.empty()) << run.out;
}

namespace {
// The extra arguments add the demo scene to the usual headless run. Its three text commands answer
// in script order, one line each; another scene name is refused with status 2.
TEST_F(DriverTest, KitDemoSceneRunsHeadlessAndRefusesOtherNames) {
  const RunResult run = Script("advance 3\ntext timer3\ntext roll8\ntext timer0\nquit\n", {"--scene", "kit-demo"});
  ASSERT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.OutLines(), (std::vector<std::string>{"01:02:02", "由代码写", "3723"}));
  const RunResult bad = Paddy({"--scene", "Game"});
  EXPECT_EQ(bad.status, 2);
  EXPECT_NE(bad.err.find("--scene takes kit-demo"), std::string::npos) << bad.err;
}
// The command line is well formed here, so the status is 1 and not 2. Opening a folder as a stream
// may succeed on some systems and read as an empty script, which would look like a good run.
TEST_F(DriverTest, AFolderGivenAsTheScriptIsRefused) {
  const RunResult run = Paddy({"--headless", "--data-dir", data.string(), "--script", top.string()});
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("is a folder, not a file"), std::string::npos) << run.err;
}
}  // namespace

// The balance simulator plays whole days through the driver's taps and reopens the game between
// visits: the farm grows, the record on disk is the one it reports, and nothing is logged as an error.
TEST_F(DriverTest, SimulatedDaysGrowTheFarmAndReportWhatIsStored) {
  const RunResult run = Paddy({"--headless", "--data-dir", data.string(), "--clock", "2026-12-22T08:00:00Z", "--seed",
                               "5", "--simulate", "3"});
  ASSERT_EQ(run.status, 0) << run.err;
  // Any line on standard error fails the test, warnings included.
  EXPECT_EQ(run.err, "");
  const std::vector<std::string> lines = run.OutLines();
  ASSERT_EQ(lines.size(), 3u) << run.out;
  std::vector<int> coins, estates;
  for (size_t i = 0; i < lines.size(); ++i) {
    std::istringstream words(lines[i]);
    std::string day, number, strategyWord, strategy, coinWord, estateWord;
    int coin = 0, estate = 0;
    // The words are read by position: "day 1", a label and the strategy, then "coins" and "estate"
    // with their numbers. If a number cannot be read, the words after it stay empty and the checks
    // below fail.
    words >> day >> number >> strategyWord >> strategy >> coinWord >> coin >> estateWord >> estate;
    EXPECT_EQ(day + " " + number, "day " + std::to_string(i + 1)) << lines[i];
    // No --strategy was passed, so this also fixes the default.
    EXPECT_EQ(strategy, "checkin");
    EXPECT_EQ(coinWord, "coins");
    EXPECT_NE(lines[i].find(" objects "), std::string::npos);
    EXPECT_NE(lines[i].find(" rss_kb "), std::string::npos);
    EXPECT_EQ(estateWord, "estate");
    // The first day has nothing to compare with; from the second on, the estate must be strictly
    // above the day before. Coins get no such check, since purchases may lower them.
    if (!estates.empty()) {
      EXPECT_GT(estate, estates.back()) << "day " << i + 1 << " added nothing to the farm";
    }
    coins.push_back(coin);
    estates.push_back(estate);
  }
  // The simulator has exited, so the store can be opened here to compare the saved coins with the
  // last day's report.
  auto store = engine::SqlitePrefStore::Open(data);
  ASSERT_NE(store, nullptr);
  engine::Prefs::Install(std::move(store));
  DataSave record;
  SaveManager::Instance().Load("GAME", record);
  engine::Prefs::Install(nullptr);
  EXPECT_EQ(record.coin, coins.back());
  int harvested = 0;
  for (int32_t gain : record.riceGainRecord) harvested += gain;
  EXPECT_GT(harvested, 0) << "three days of visits harvested nothing";
  // Levels start at 0 or more here, so a sum above 0 means at least one upgrade of the first seed
  // or the first plot.
  EXPECT_GT(record.seedUpLv[0] + record.landUpLv[0], 0) << "three days of coins bought no upgrade";
}

// The refusal has to list the strategies that are accepted, so the user can correct the command.
TEST_F(DriverTest, SimulationRefusesAnUnknownStrategy) {
  const RunResult run =
      Paddy({"--headless", "--data-dir", data.string(), "--simulate", "1", "--strategy", "lazy"});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find("checkin, hour"), std::string::npos) << run.err;
}
