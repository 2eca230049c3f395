// One harvest's record traffic: RiceGainRecordDirty, CheckRefreshTask, CoinDirty, LandSeedDirty and
// SeedTimeDirty, that is four full saves of the player record, on the SQLite store of a temporary
// folder with the rolling backups on (and, for comparison, on the in-memory store: the cost of the
// JSON alone).
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/pref_store.h"
#include "engine/sqlite_pref_store.h"
#include "engine/log.h"
#include "engine/time.h"
#include "game/core/data_manager.h"
#include "game/core/save_manager.h"

namespace {
// mkdtemp replaces the X's in place, so the pattern has to be a writable string. Each call gets a
// new folder, so no run starts from an earlier run's database.
std::filesystem::path TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "paddy-harvest-bench-XXXXXX").string();
  if (mkdtemp(pattern.data()) == nullptr) std::abort();
  return pattern;
}

void Harvest(DataManager& data, int32_t land) {
  data.RiceGainRecordDirty(0, 12);
  data.CheckRefreshTask(0);
  data.CoinDirty(12);
  data.LandSeedDirty(land, -1);
  data.SeedTimeDirty(land, -1);
}

void RunHarvests(benchmark::State& state, DataManager& data) {
  engine::Log::SetMinLevel(engine::LogLevel::Warning);  // the record's load line is no result
  data.Init();
  data.Data().taskSeedId = 0;
  int32_t land = 0;
  for (auto _ : state) {
    Harvest(data, land);
    land = (land + 1) % DataSave::kLandCount;
  }
}

void BM_HarvestSavesSqlite(benchmark::State& state) {
  const std::filesystem::path folder = TempFolder();
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) {
    state.SkipWithError("cannot open the SQLite store");
    return;
  }
  engine::Prefs::Install(std::move(store));
  DataManager data;
  RunHarvests(state, data);
  // Closes the store before its folder is deleted.
  engine::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}
// Only the console is limited to the aggregates of the nine repetitions; a results file still gets
// each one.
BENCHMARK(BM_HarvestSavesSqlite)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

// The worst case of the rolling backups: ten minutes of play pass before every harvest, so each one
// also writes a backup (and drops the oldest).
void BM_HarvestSavesSqliteBackupEachTime(benchmark::State& state) {
  const std::filesystem::path folder = TempFolder();
  auto store = engine::SqlitePrefStore::Open(folder);
  if (!store) {
    state.SkipWithError("cannot open the SQLite store");
    return;
  }
  engine::Prefs::Install(std::move(store));
  DataManager data;
  data.Init();
  data.Data().taskSeedId = 0;
  int32_t land = 0;
  for (auto _ : state) {
    engine::Time::realtimeSinceStartup += 601;
    Harvest(data, land);
    land = (land + 1) % DataSave::kLandCount;
  }
  engine::Time::realtimeSinceStartup = 0;
  engine::Prefs::Install(nullptr);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_HarvestSavesSqliteBackupEachTime)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);

void BM_HarvestSavesMemory(benchmark::State& state) {
  // Declared before `data`, so the store is in place for Init and outlives the manager.
  engine::ScopedMemoryPrefs prefs;
  DataManager data;
  RunHarvests(state, data);
}
BENCHMARK(BM_HarvestSavesMemory)->Unit(benchmark::kMicrosecond)->Repetitions(9)->DisplayAggregatesOnly(true);
}  // namespace

namespace {
void BM_RecordToJson(benchmark::State& state) {
  DataSave record;
  // Mixes 18-digit times with 0, -1 and small values. The first two differ by 1, which a double
  // could not hold at this size, so they must be written as integers.
  record.landSeedTimeRecord = {639'000'000'000'000'000, 639'000'000'000'000'001, 0, -1, 5, 6};
  for (auto _ : state) benchmark::DoNotOptimize(SaveManager::Instance().SaveAsJson(record));
}
BENCHMARK(BM_RecordToJson);

// The text is made once, outside the timing. The empty sink keeps log output out of the measured
// loop, and each pass loads into a fresh record, whose construction is timed too.
void BM_RecordFromJson(benchmark::State& state) {
  const std::string text = SaveManager::Instance().SaveAsJson(DataSave{});
  engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
  for (auto _ : state) {
    DataSave record;
    SaveManager::Instance().LoadFromJson("GAME", record, text);
    benchmark::DoNotOptimize(record);
  }
  engine::Log::SetSink(nullptr);
}
BENCHMARK(BM_RecordFromJson);
}  // namespace
