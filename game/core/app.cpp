/*
 * Gives access to the shared services, runs the start-up sequence and draws harvest tasks. Init
 * loads the saved record and the tables first, because the later steps work from them.
 * RefresCurTask writes its result into that same record and saves it on each way out.
 */
#include "game/core/app.h"

#include <string>
#include <vector>

#include "engine/log.h"
#include "engine/math.h"
#include "engine/random.h"
#include "game/config/config_manager.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/core/red_dot_ctrl.h"
#include "game/farm/tip_manager.h"
#include "game/services/audio_manager.h"
#include "game/services/easy_pool_mgr.h"
#include "game/ui/amn_common.h"
#include "game/ui/ui_manager.h"

::DataManager& App::DataManager() { return ::DataManager::Instance(); }
::ConfigManager& App::ConfigManager() { return ::ConfigManager::Instance(); }
::GameCtrl& App::GameCtrl() { return ::GameCtrl::Instance(); }
::RedDotCtrl& App::RedDotCtrl() { return ::RedDotCtrl::Instance(); }
::TipManager& App::TipManager() { return ::TipManager::Instance(); }
::AmnCommon& App::AmnCommon() { return ::AmnCommon::Instance(); }
::AudioManager& App::AudioManager() { return ::AudioManager::Instance(); }
::EasyPoolMgr* App::EasyPoolMgr() { return ::EasyPoolMgr::I.get(); }
::UIManager* App::UIManager() { return ::UIManager::Instance.get(); }

void App::Init() {
  isInit = true;
  DataManager().Init();
  ConfigManager().Init();
  DataManager().CheckLoadedRecord();
  const DataSave& record = DataManager().Data();
  // -1 is also what clearTask stores, so a task cleared for want of a seed is drawn again at the
  // next start.
  if (record.taskSeedId == -1) RefresCurTask();
  ConfigManager().RefreshHonourTitleByPrestige(record.prestige);
  GameCtrl().RefreshMaxGain();
  RedDotCtrl().Init();
  GameCtrl().RefreshCarEarnings();
  GameCtrl().RefreshClothesEarnings();
  GameCtrl().RefreshHouseEarnings();
}

// Overwrites the task in the record without checking whether it was finished; the caller decides
// when a new one is due.
void App::RefresCurTask() {
  DataSave& record = DataManager().Data();
  const std::vector<int32_t> unlockSeeds = DataManager().GetUnlockSeed();
  const std::vector<int32_t> candidates = ConfigManager().GetTaskSeeds(unlockSeeds, record.landUpLv);
  // With no seed to draw the task is cleared (taskSeedId -1 hides the task bar): keeping the
  // finished one would let every later tap on the bar pay its reward again.
  auto clearTask = [&record] {
    record.taskSeedId = -1;
    record.taskGainValue = 0;
    record.taskTargetValue = 0;
    record.taskRewardValue = 0;
    DataManager().Save();
  };
  if (candidates.empty()) {
    engine::Log::Error("App RefresCurTask: no seed can be a task; the task is cleared");
    clearTask();
    return;
  }
  // The upper bound is exclusive, so the index stays inside candidates; the empty case has already
  // returned.
  const int32_t seed = candidates[engine::Random::Range(0, static_cast<int>(candidates.size()))];
  // Exclusive here too: targets run from 4 to 7.
  const int32_t target = engine::Random::Range(4, 8);
  // Looked up before the record is touched, so a missing row cannot leave a new seed beside the
  // old target and reward.
  const auto* base = ConfigManager().GetSeedBaseById(seed);
  if (base == nullptr) {
    engine::Log::Error("App RefresCurTask: no CSVSeedBase row for seed " + std::to_string(seed) +
                       "; the task is cleared");
    clearTask();
    return;
  }
  record.taskSeedId = seed;
  record.taskTargetValue = target;
  // Progress made on the previous task must not count towards this one.
  record.taskGainValue = 0;
  // The product is a 32-bit integer before it turns into a float; ties go to even, so 7.5 pays 8
  // and 2.5 pays 2.
  const int32_t product = static_cast<int32_t>(static_cast<int64_t>(target) * base->yield);
  // Pays half the base yield of the target harvests: target 6 at yield 25 gives 150 and pays 75.
  // Level bonuses are not included.
  record.taskRewardValue = engine::Mathf::RoundToInt(static_cast<float>(product) * 0.5f);
  engine::Log::Info("taskSeedId = " + std::to_string(seed) + "  taskNum = " + std::to_string(target) +
                    "  taskRewardValeu = " + std::to_string(record.taskRewardValue) + "   unlockSeedInfo " +
                    std::to_string(candidates.size()));
  DataManager().Save();
}
