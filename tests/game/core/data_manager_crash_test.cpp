// A process killed while it saves leaves a store that opens and holds a whole record: a child
// saves the record in a tight loop on the SQLite store and is killed at several moments.
#include <gtest/gtest.h>

#include "support/temp_folder.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/log.h"
#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "game/core/data_manager.h"
#include "game/core/save_manager.h"

namespace {
std::filesystem::path TempFolder() {
  return MakeTempFolder("paddy-crash");
}

// Runs in the child: never returns. Tells the parent through `ready` once the first saves are in.
[[noreturn]] void SaveForever(const std::filesystem::path& folder, int ready) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) _exit(2);
  engine::Prefs::Install(std::move(store));
  DataManager data;
  data.Init();
  for (int32_t i = 0;; ++i) {
    data.CoinDirty(1);
    data.SeedTimeDirty(i % DataSave::kLandCount, 300 + i);
    data.LandSeedDirty(i % DataSave::kLandCount, i % 2 == 0 ? 0 : -1);
    if (i == 0 && write(ready, "x", 1) != 1) _exit(3);
  }
}
}  // namespace

TEST(DataManagerCrash, KilledWhileSavingLeavesAWholeRecord) {
  const std::filesystem::path folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  int32_t lastCoin = 500;
  for (int delayMicroseconds : {0, 20, 50, 120, 300, 650, 1'000, 1'700, 2'500, 4'000, 7'000, 12'000, 20'000, 35'000, 60'000}) {
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      close(pipeEnds[0]);
      SaveForever(folder, pipeEnds[1]);
    }
    close(pipeEnds[1]);
    char signal = 0;
    ASSERT_EQ(read(pipeEnds[0], &signal, 1), 1) << "the child stopped before saving";
    close(pipeEnds[0]);
    usleep(static_cast<useconds_t>(delayMicroseconds));
    ASSERT_EQ(kill(child, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "child ended on its own: " << status;

    auto store = engine::SqlitePrefStore::Open(folder);
    ASSERT_NE(store, nullptr) << "after a kill " << delayMicroseconds << " us in";
    const auto text = store->GetString("GAMEDataSave");
    ASSERT_TRUE(text.has_value());
    DataSave record;
    record.coin = -7;  // stays if the text yields nothing
    const record_json::ReadReport report = record_json::Read(*text, record);
    EXPECT_TRUE(report.isRecord) << *text;
    EXPECT_TRUE(report.problems.empty()) << *text;
    EXPECT_TRUE(report.missing.empty()) << *text;
    EXPECT_GT(record.coin, lastCoin) << "every run adds coins on top of the stored record";
    lastCoin = record.coin;
    EXPECT_FALSE(store->HasKey("GAMEDataSave.unreadable"));
  }
  std::filesystem::remove_all(folder);
}

namespace {
// Runs in the child: one batched purchase (level, then coins) on the SQLite store; with `killInside`
// the process is killed between the two operations. Exits 0 when it got through.
[[noreturn]] void BuyOnce(const std::filesystem::path& folder, bool killInside) {
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) _exit(2);
  engine::Prefs::Install(std::move(store));
  DataManager data;
  data.Init();
  if (killInside)
    data.SetBatchStepHook([](std::string_view) { kill(getpid(), SIGKILL); });
  {
    DataManager::SaveBatch action(data);
    data.SeedUpLvDirty(0, 1);
    data.BatchStep("level raised");
    data.CoinDirty(-80);
  }
  _exit(0);
}

DataSave StoredRecord(const std::filesystem::path& folder) {
  auto store = engine::SqlitePrefStore::Open(folder);
  DataSave record;
  if (!store) return record;
  if (auto text = store->GetString("GAMEDataSave")) record_json::Read(*text, record);
  return record;
}

int RunChild(const std::filesystem::path& folder, bool killInside) {
  const pid_t child = fork();
  if (child == 0) BuyOnce(folder, killInside);
  int status = 0;
  waitpid(child, &status, 0);
  return status;
}
}  // namespace

TEST(DataManagerCrash, AKillInsideABatchedPurchaseKeepsNeitherTheLevelNorThePayment) {
  const std::filesystem::path folder = TempFolder();
  ASSERT_FALSE(folder.empty());
  {
    // The record as it stands before the purchase: a fresh player, stored.
    auto store = engine::SqlitePrefStore::Open(folder);
    ASSERT_NE(store, nullptr);
    DataSave fresh;
    store->SetString("GAMEDataSave", SaveManager::Instance().SaveAsJson(fresh));
  }
  int status = RunChild(folder, true);
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;
  DataSave after = StoredRecord(folder);
  EXPECT_EQ(after.seedUpLv[0], 0) << "the level must not be kept without the payment";
  EXPECT_EQ(after.coin, 500);

  status = RunChild(folder, false);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  after = StoredRecord(folder);
  EXPECT_EQ(after.seedUpLv[0], 1);
  EXPECT_EQ(after.coin, 420);
  std::filesystem::remove_all(folder);
}
