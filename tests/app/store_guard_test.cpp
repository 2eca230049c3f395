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

std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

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
    engine::DataFolder::UnlockAll();
    fs::remove_all(top);
  }
  // Runs paddy headless on `data` with `script`; the exit status, stdout in `out`, stderr in `err`.
  int Run(const std::string& script, const std::string& extra = "") {
    std::ofstream(top / "script") << script;
    const std::string command = "'" + paddy + "' --headless --data-dir '" + data.string() +
                                "' --clock 2026-12-22T08:00:00Z --seed 1 " + extra + " --script '" +
                                (top / "script").string() + "' > '" + (top / "out").string() + "' 2> '" +
                                (top / "err").string() + "'";
    const int status = std::system(command.c_str());
    out = ReadFile(top / "out");
    err = ReadFile(top / "err");
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  void StoreFarm() {
    auto store = engine::SqlitePrefStore::Open(data);
    ASSERT_NE(store, nullptr);
    engine::Prefs::Install(std::move(store));
    DataSave farm;
    farm.coin = 98'765;
    SaveManager::Instance().Save("GAME", farm);
    engine::Prefs::Install(nullptr);
  }
  fs::path File() const { return data / engine::SqlitePrefStore::kFileName; }

  std::string paddy, out, err;
  fs::path top, data;
};

TEST_F(StoreGuardTest, ADamagedPageStopsTheGameAndNothingIsWrittenOverIt) {
  StoreFarm();
  {
    std::fstream f(File(), std::ios::in | std::ios::out | std::ios::binary);
    f.seekp(4096);
    f.write("\xff\xff", 2);
  }
  const std::string before = ReadFile(File());
  EXPECT_EQ(Run("dump\n"), 1);
  EXPECT_NE(err.find(File().string()), std::string::npos) << err;
  EXPECT_EQ(out, "") << "the game did not start";
  EXPECT_EQ(ReadFile(File()), before);
}

TEST_F(StoreGuardTest, ASecondGameOnTheFolderIsRefused) {
  StoreFarm();
  ASSERT_EQ(engine::DataFolder::Lock(data), engine::DataFolder::LockResult::Held);
  EXPECT_EQ(Run("dump\n"), 1);
  EXPECT_NE(err.find("open in another game"), std::string::npos) << err;
  engine::DataFolder::UnlockAll();
  EXPECT_EQ(Run("dump\n"), 0) << err;
  EXPECT_NE(out.find("\"coin\":98765"), std::string::npos) << out;
}

}  // namespace
