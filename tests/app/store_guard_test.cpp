// The game refuses to play on a store it cannot read and on a folder another game holds: headless
// runs end with status 1 and a message naming the file, and the file stays as it was.
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <sstream>
#include <string>

#include "engine/data_folder.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/data_save.h"
#include "game/core/save_manager.h"
#include "support/temp_folder.h"

namespace {
namespace fs = std::filesystem;

// Binary mode keeps every byte as stored, so two reads of the database compare exactly. A file
// that cannot be opened reads as an empty string.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// The tests reach the same folder from two sides: in this process through the engine's store and
// lock, and through child processes of the binary. The script, stdin, stdout and stderr files lie
// beside `data`, not in it, so they never mix with the store.
class StoreGuardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* bin = std::getenv("PADDY_BIN");
    ASSERT_NE(bin, nullptr);
    paddy = bin;
    top = MakeTempFolder("paddy-guard");
    data = top / "data";
  }
  void TearDown() override {
    // The lock belongs to this process, not to the fixture. A test that a failed ASSERT ends early
    // would otherwise leave it held for the tests after it.
    engine::DataFolder::UnlockAll();
    fs::remove_all(top);
  }
  // Runs paddy headless on `data` with `script`; the exit status, stdout in `out`, stderr in `err`.
  int Run(const std::string& script, const std::string& extra = "") {
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the shell starts the binary.
    std::ofstream(top / "script") << script;
    // Paths stand in single quotes to survive spaces; `extra` goes in bare so that it can hold
    // several options. The clock and the seed are fixed to make runs repeatable.
    const std::string command = "'" + paddy + "' --headless --data-dir '" + data.string() +
                                "' --clock 2026-12-22T08:00:00Z --seed 1 " + extra + " --script '" +
                                (top / "script").string() + "' > '" + (top / "out").string() + "' 2> '" +
                                (top / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = ReadFile(top / "out");
    err = ReadFile(top / "err");
    // WEXITSTATUS has a meaning only after a normal exit. Any other end gives -1, which matches
    // neither the 0 nor the 1 that the tests expect.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void StoreFarm(int32_t coin = 98'765) {
    auto store = engine::SqlitePrefStore::Open(data);
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(std::move(store));
    DataSave farm;
    farm.coin = coin;
    farm.taskSeedId = 0;
    farm.taskTargetValue = 5;
    farm.taskRewardValue = 25;
    SaveManager::Instance().Save("GAME", farm);
    // The global slot is emptied before a child process opens the same file.
    engine::Prefs::Install(nullptr);
  }
  // `paddy saves ARGS` on `data`; the exit status.
  int Saves(const std::string& args, const std::string& input = "") {
    // Written even when `input` is empty: without the file the shell's `<` would fail and paddy
    // would not run at all.
    std::ofstream(top / "in") << input;
    // `args` is unquoted because it carries several words, such as "restore 1"; empty, it leaves
    // the bare `saves`, which prints the list.
    const std::string command = "'" + paddy + "' saves " + args + " --data-dir '" + data.string() + "' < '" +
                                (top / "in").string() + "' > '" + (top / "out").string() + "' 2> '" +
                                (top / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = ReadFile(top / "out");
    err = ReadFile(top / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  fs::path File() const { return data / engine::SqlitePrefStore::kFileName; }

  std::string paddy, out, err;
  fs::path top, data;
};

TEST_F(StoreGuardTest, ADamagedPageStopsTheGameAndNothingIsWrittenOverIt) {
  StoreFarm();
  {
    std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
    // The file opens with in and out together, which does not truncate it, so just two bytes
    // change. The database header at the start of the file stays whole; the damage lies further
    // in.
    f.seekp(4096);
    f.write("\xff\xff", 2);
  }
  // Taken after the damage, so the comparison at the end shows that the refused run left even the
  // damaged bytes alone.
  const std::string before = ReadFile(File());
  EXPECT_EQ(Run("dump\n"), 1);
  EXPECT_NE(err.find(File().string()), std::string::npos) << err;
  EXPECT_EQ(out, "") << "the game did not start";
  EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(StoreGuardTest, ADefaultFolderThatCannotBeOpenedPlaysOnMemoryAndSaysSo) {
  // The default folder lies under a file: nothing can be made there.
  std::ofstream(top / "file") << "x";
  std::ofstream(top / "script") << "dump\n";
  // Run() always names a folder with --data-dir, so this command is built by hand. The difference
  // matters: a named folder that fails ends with status 1, the default one falls back to memory
  // with status 0.
  const std::string command = "XDG_DATA_HOME='" + (top / "file").string() + "' '" + paddy +
                              "' --headless --debug --clock 2026-12-22T08:00:00Z --script '" + (top / "script").string() +
                              "' > '" + (top / "out").string() + "' 2> '" + (top / "err").string() + "'";
  const int status = std::system(command.c_str());
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  err = ReadFile(top / "err");
  EXPECT_NE(err.find("notice: 无法打开存档"), std::string::npos) << "the farm shows the tip";
  // 500 is what a new player starts with, so the game is playing a fresh farm.
  EXPECT_NE(ReadFile(top / "out").find("\"coin\":500"), std::string::npos);
}

TEST_F(StoreGuardTest, ASecondGameOnTheFolderIsRefused) {
  StoreFarm();
  // This process plays the part of the other game; the child has to notice a lock held by a
  // different process.
  ASSERT_EQ(engine::DataFolder::Lock(data), engine::DataFolder::LockResult::Held);
  EXPECT_EQ(Run("dump\n"), 1);
  EXPECT_NE(err.find("open in another game"), std::string::npos) << err;
  engine::DataFolder::UnlockAll();
  // The same command now succeeds, so the lock alone caused the refusal, and the farm came through
  // it unchanged.
  EXPECT_EQ(Run("dump\n"), 0) << err;
  EXPECT_NE(out.find("\"coin\":98765"), std::string::npos) << out;
}

TEST_F(StoreGuardTest, SavesListsRestoresExportsAndImports) {
  StoreFarm(98'765);
  ASSERT_EQ(Run("dump\n"), 0) << err;  // a start: the farm becomes backup 1
  StoreFarm(12);                         // then the farm is lost to a bad trade
  ASSERT_EQ(Saves(""), 0) << err;
  EXPECT_NE(out.find("now"), std::string::npos);
  EXPECT_NE(out.find("1  "), std::string::npos);
  EXPECT_NE(out.find("coins 98765"), std::string::npos) << out;
  EXPECT_NE(out.find("title "), std::string::npos);

  ASSERT_EQ(Saves("export -"), 0) << err;
  // The line of the 12-coin farm, kept for two uses below: cut short it must be refused, whole it
  // must import.
  const std::string poorLine = out;
  ASSERT_EQ(Saves("restore 1"), 0) << err;
  ASSERT_EQ(Run("dump\n"), 0) << err;
  EXPECT_NE(out.find("\"coin\":98765"), std::string::npos) << "the farm is back";
  ASSERT_EQ(Saves(""), 0);
  // The space after 12 keeps a longer number such as 120 from matching; the comma in `"coin":12,`
  // does the same for dumps.
  EXPECT_NE(out.find("coins 12 "), std::string::npos) << "the record it replaced is a backup: " << out;

  EXPECT_EQ(Saves("restore 99"), 1);
  EXPECT_EQ(Saves("import -", "paddy:9:abcd:00000000\n"), 1);
  EXPECT_NE(err.find("newer version"), std::string::npos) << err;
  // Fifty characters are the start of a valid line, so this reaches the check for incomplete text,
  // not the one for a newer format.
  EXPECT_EQ(Saves("import -", poorLine.substr(0, 50)), 1);
  EXPECT_NE(err.find("damaged"), std::string::npos) << err;
  // At this point the restored farm is current, so farm.txt holds 98765 coins. Importing poorLine
  // then brings 12, and importing the file brings 98765 back, so each import visibly changes the
  // record.
  ASSERT_EQ(Saves("export " + (top / "farm.txt").string()), 0) << err;
  ASSERT_EQ(Saves("import -", poorLine), 0) << err;
  ASSERT_EQ(Run("dump\n"), 0);
  EXPECT_NE(out.find("\"coin\":12,"), std::string::npos) << out;
  ASSERT_EQ(Saves("import " + (top / "farm.txt").string()), 0) << err;
  ASSERT_EQ(Run("dump\n"), 0);
  EXPECT_NE(out.find("\"coin\":98765"), std::string::npos) << out;
}

TEST_F(StoreGuardTest, SavesAreNotTouchedWhileTheFarmIsOpenInAGame) {
  StoreFarm();
  // This start makes backup 1, so the restore below has something to bring back and can fail only
  // because of the lock.
  ASSERT_EQ(Run("dump\n"), 0);
  const std::string before = ReadFile(File());
  ASSERT_EQ(engine::DataFolder::Lock(data), engine::DataFolder::LockResult::Held);  // a game plays
  EXPECT_EQ(Saves("restore 1"), 1);
  EXPECT_NE(err.find("open in another game"), std::string::npos) << err;
  EXPECT_EQ(Saves("import -", "paddy:1:e30=:00000000"), 1);
  EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(StoreGuardTest, ThePersonalPageMovesTheFarmThroughTheClipboard) {
  StoreFarm(98'765);
  const std::string open = "frames 2\ntap headerMask\nadvance 1\n";
  // Export: the clipboard then holds the line `saves export` writes.
  ASSERT_EQ(Run(open + "tap btnExport\nclipboard\n"), 0) << err;
  // rfind skips anything printed earlier, and the tail keeps its line end, so it must equal the
  // whole output of `saves export -`.
  const std::string line = out.substr(out.rfind("paddy:1:"));
  ASSERT_EQ(Saves("export -"), 0);
  EXPECT_EQ(line, out);
  // An empty clipboard and a foreign text change nothing.
  StoreFarm(12);
  // Both refusals are tried in one process; the dump comes 3 s later, so an import that had
  // wrongly begun would have time to show.
  ASSERT_EQ(Run(open + "clipboard clear\ntap btnImport\nclipboard set hello\ntap btnImport\nadvance 3\ndump\n"), 0);
  EXPECT_NE(out.find("\"coin\":12,"), std::string::npos) << out;
  // The exported line brings the farm back; the game starts again from it.
  ASSERT_EQ(Run(open + "clipboard set " + line.substr(0, line.size() - 1) + "\ntap btnImport\nadvance 3\ndump\n"), 0)
      << err;
  EXPECT_NE(out.find("\"coin\":98765"), std::string::npos) << out;
  ASSERT_EQ(Saves(""), 0);
  EXPECT_NE(out.find("coins 12 "), std::string::npos) << "the farm it replaced is a backup: " << out;
}

}  // namespace
