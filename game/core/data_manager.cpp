#include "game/core/data_manager.h"

#include <algorithm>
#include <exception>
#include <limits>
#include <string>

#include "engine/clock.h"
#include "engine/log.h"
#include "game/core/app.h"
#include "game/core/app_constants.h"
#include "game/core/data_save_check.h"
#include "game/core/game_ctrl.h"
#include "game/core/player_notice.h"
#include "game/core/save_manager.h"
#include "game/events/global_event.h"
#include "game/farm/tip_manager.h"

namespace {
// Load and Save share this key; changing it would leave existing saves unread.
constexpr const char* kSaveKey = "GAME";

// Coins, estate and harvest totals stop at the 32-bit limits instead of wrapping round to a
// negative sum (which the coin rule would then turn into 0).
int32_t AddClamped(int32_t value, int32_t offset) {
  // The sum is taken in 64 bits so it cannot overflow: 2147483000 + 1000 is cut to 2147483647.
  int64_t sum = static_cast<int64_t>(value) + offset;
  return static_cast<int32_t>(std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

void Dispatch(const char* eventName) { KivEvents::GlobalEvent::Dispatcher(eventName); }

// Runs `notify`, then `finish` whether or not a listener threw: the rest of the change and the save
// happen either way, so memory and storage never part; the listener's exception then goes on.
template <class Notify, class Finish>
void NotifyThenFinish(Notify notify, Finish finish) {
  try {
    notify();
  } catch (...) {
    finish();
    throw;
  }
  // Stands outside the try block, so an exception thrown by finish itself does not run it a second
  // time.
  finish();
}
}  // namespace

// Guards the array accesses of the callers; operation only names the caller in the log.
bool DataManager::IsLand(int32_t landId, const char* operation) const {
  if (landId >= 0 && landId < DataSave::kLandCount) return true;
  engine::Log::Error(std::string("DataManager ") + operation + ": land id " + std::to_string(landId) +
                     " is not a land");
  return false;
}

bool DataManager::IsSeed(int32_t seedId, const char* operation) const {
  if (seedId >= 0 && seedId < DataSave::kSeedCount) return true;
  engine::Log::Error(std::string("DataManager ") + operation + ": seed id " + std::to_string(seedId) +
                     " is not a seed");
  return false;
}

bool DataManager::IsCoinOk(int32_t coinCost) const { return mData.coin >= coinCost; }

std::vector<int32_t> DataManager::GetUnlockSeed() const {
  std::vector<int32_t> seeds;
  // Level -1 marks a locked seed, so level 0 already counts as unlocked. The ids come out in
  // ascending order.
  for (int32_t id = 0; id < DataSave::kSeedCount; ++id)
    if (mData.seedUpLv[id] != -1) seeds.push_back(id);
  return seeds;
}

int64_t DataManager::GetSeedTimeByLandId(int32_t landId) const {
  if (!IsLand(landId, "GetSeedTimeByLandId")) return 0;
  const int64_t ripe = mData.landSeedTimeRecord[landId];
  if (ripe == -1) return -1;
  // A stamp near the 64-bit limits must not overflow the difference (a load mends such stamps).
  int64_t left = 0;
  if (__builtin_sub_overflow(ripe, engine::Clock::UtcTicks(), &left))
    return ripe < 0 ? 0 : std::numeric_limits<int64_t>::max() / AppConstants::TIMERECORD_UNIT;
  return left <= 0 ? 0 : left / AppConstants::TIMERECORD_UNIT;
}

// Days count from 0: with a record of 3, days 0 to 2 are signed and day 3 is the next one.
bool DataManager::IsSigned(int32_t day) const { return day < mData.signDayRecord; }

bool DataManager::IsCanSign(int32_t day) const { return !isSigned && day == mData.signDayRecord; }

void DataManager::Init() {
  Load();
  isUnlockDog = mData.signDayRecord > 6;
  if (mData.lastSignTime == -1) {
    isSigned = false;
    return;
  }
  // Signed today while the local wall clock has not yet reached the midnight stored at signing. A
  // clock put back lengthens that wait, but by at most a day: a midnight more than a day ahead came
  // from a clock set forward and back, and it locks nobody out.
  const int64_t ahead = mData.lastSignTime - engine::Clock::LocalTicks();
  isSigned = ahead >= 0 && ahead <= engine::Clock::kTicksPerDay;
}

void DataManager::Load() {
  const LoadResult loaded = SaveManager::Instance().Load(kSaveKey, mData);
  if (loaded.outcome == LoadResult::FromBackup)
    PlayerNotice::Post("存档已损坏，已从 " + loaded.backupTime + " 的备份恢复");
  else if (loaded.outcome == LoadResult::FromBytes)
    PlayerNotice::Post("存档格式异常，已另存一份并照常读取");
  else if (loaded.outcome == LoadResult::Unreadable)
    PlayerNotice::Post("存档已损坏，原存档已另存，农场从头开始");
  else if (loaded.outcome == LoadResult::ReadFailed)
    PlayerNotice::Post("存档读取失败，本次进度不会保存");
  if (loaded.heldBack) PlayerNotice::Post("原存档无法另存，本次进度暂不保存");
  // Saves that cannot be written now were announced with the reason.
  mToldSaveFailed = loaded.heldBack || loaded.outcome == LoadResult::ReadFailed;
}

void DataManager::Save() {
  if (mBatchDepth > 0) {
    mBatchDirty = true;
    return;
  }
  WriteRecord();
}

void DataManager::WriteRecord() {
  if (SaveManager::Instance().Save(kSaveKey, mData)) {
    mToldSaveFailed = false;
    return;
  }
  // A full disk, a store gone read-only: the game plays on, and the player knows it is not kept.
  if (!mToldSaveFailed) PlayerNotice::Tell("存档写入失败，当前进度暂未保存");
  mToldSaveFailed = true;
}

void DataManager::CheckLoadedRecord() {
  const std::vector<std::string> problems = DataSaveCheck::Apply(mData, App::ConfigManager());
  const std::string slot = SaveManager::SlotKey<DataSave>(kSaveKey);
  if (!problems.empty()) {
    const std::string aside = SaveManager::Instance().KeepSlotAside(slot);
    for (const std::string& problem : problems)
      engine::Log::Warning("DataManager " + slot + ": " + problem + (aside.empty() ? "" : ", text kept under " + aside));
  }
  const std::vector<int32_t> moved =
      DataSaveCheck::BoundRipeMoments(mData, App::ConfigManager(), engine::Clock::UtcTicks());
  for (int32_t land : moved)
    engine::Log::Warning("DataManager: land " + std::to_string(land) +
                         " was further from ripe than a fresh planting (the clock went back); bounded to one");
  if (!problems.empty() || !moved.empty()) Save();
}

DataManager::SaveBatch::SaveBatch(DataManager& data) : mData(data) { ++mData.mBatchDepth; }

DataManager::SaveBatch::~SaveBatch() {
  if (--mData.mBatchDepth > 0 || !mData.mBatchDirty) return;
  mData.mBatchDirty = false;
  // Also when a listener's exception is leaving the action: what memory holds is what is stored
  // (as the single operations do); a failing write must not end the program from a destructor.
  try {
    mData.WriteRecord();
  } catch (const std::exception& e) {
    engine::Log::Error(std::string("DataManager SaveBatch: the record could not be written: ") + e.what());
  }
}

void DataManager::ShowCoinTip(int32_t coinOffset) {
  // A shower that has been set replaces the default tip entirely and needs no anchor.
  if (mCoinTipShower) {
    mCoinTipShower(coinOffset);
    return;
  }
  // Before the HUD hands its anchor over there is nowhere to show the tip.
  engine::Transform* anchor = App::GameCtrl().trsCoinTipRoot.get();
  // Only the tip is skipped; CoinDirty still goes on to change and save the coins.
  if (!anchor) return;
  TipManager& tips = App::TipManager();
  tips.CoinTip(coinOffset, tips.trsRoot.get(), anchor->position(), 1, 1);
}

void DataManager::CoinDirty(int32_t coinOffset) {
  ShowCoinTip(coinOffset);
  // Coins stop at 0: 50 coins with an offset of -80 leave 0. The change precedes the events so
  // that listeners read the new amount.
  mData.coin = std::max(0, AddClamped(mData.coin, coinOffset));
  auto notify = [] {
    Dispatch(KivEvents::UIEvenets::CoinDirty);
    Dispatch(KivEvents::UIEvenets::RedDot_CoinDirty);
  };
  auto finish = [this, coinOffset] {
    // Only gains count towards the estate; spending does not lower it.
    if (coinOffset > 0) mData.estate = AddClamped(mData.estate, coinOffset);
    Save();
  };
  NotifyThenFinish(notify, finish);
}

// Passing false for isSave leaves the change in memory, to be stored by a later save.
void DataManager::EstateDirty(int32_t coindOffset, bool isSave) {
  mData.estate = AddClamped(mData.estate, coindOffset);
  if (isSave) Save();
}

void DataManager::SeedUpLvDirty(int32_t seedId, int32_t seedUpLvOffset) {
  if (!IsSeed(seedId, "SeedUpLvDirty")) return;
  mData.seedUpLv[seedId] = AddClamped(mData.seedUpLv[seedId], seedUpLvOffset);
  Save();
}

void DataManager::SeedTimeDirty(int32_t landId, int32_t seedGainTime) {
  if (!IsLand(landId, "SeedTimeDirty")) return;
  // The moment of ripeness is stored, not a countdown, so growth goes on while the game is closed.
  // The product needs 64 bits: 215 seconds are 2150000000 ticks, beyond a 32-bit integer.
  mData.landSeedTimeRecord[landId] =
      engine::Clock::UtcTicks() + static_cast<int64_t>(seedGainTime) * AppConstants::TIMERECORD_UNIT;
  Save();
}

void DataManager::LandSeedDirty(int32_t landId, int32_t seedId) {
  if (!IsLand(landId, "LandSeedDirty")) return;
  // The array holds the seed id, not a level; -1 stands for an empty land.
  mData.landSeedLv[landId] = seedId;
  // Only clearing a land needs the full scan, since planting proves at least one is in use. The
  // flag is set before listeners run.
  if (seedId == -1)
    isLandSeedEmpty = std::all_of(mData.landSeedLv.begin(), mData.landSeedLv.end(), [](int32_t s) { return s == -1; });
  else
    isLandSeedEmpty = false;
  NotifyThenFinish([] { Dispatch(KivEvents::UIEvenets::LandSeedDirty); }, [this] { Save(); });
}

void DataManager::LandUpLvDirty(int32_t landId, int32_t landLvOffset) {
  if (!IsLand(landId, "LandUpLvDirty")) return;
  mData.landUpLv[landId] = AddClamped(mData.landUpLv[landId], landLvOffset);
  Save();
}

void DataManager::RiceGainRecordDirty(int32_t seedId, int32_t seedDirtyNum) {
  if (!IsSeed(seedId, "RiceGainRecordDirty")) return;
  mData.riceGainRecord[seedId] = AddClamped(mData.riceGainRecord[seedId], seedDirtyNum);
  Save();
}

void DataManager::CheckRefreshTask(int32_t seedId) {
  if (seedId != mData.taskSeedId) return;
  // Each matching call counts one harvest, and the event follows so listeners see the new count.
  mData.taskGainValue = AddClamped(mData.taskGainValue, 1);
  Dispatch(KivEvents::UIEvenets::TaskPgRefresh);
}

void DataManager::SignDirty(int32_t day) {
  // The value passed is the new count of signed days: marking day 0 as signed takes 1.
  mData.signDayRecord = day;
  // This is a local-time stamp because Init compares it with the local clock; a UTC stamp would
  // shift the day's end by the time zone.
  mData.lastSignTime = engine::Clock::LocalMidnightTicks(1);
  engine::Log::Info("DataManager SignDirty = " + std::to_string(mData.lastSignTime));
  isSigned = true;
  isUnlockDog = mData.signDayRecord > 6;
  Save();
}

void DataManager::TaskDirty() { Save(); }

void DataManager::OfflineTimeDirty() {
  // UTC keeps a time zone change from altering the time measured from this stamp.
  mData.offlineTime = engine::Clock::UtcTicks();
  Save();
}

void DataManager::PrestigeDirty(int32_t prestigeOffset) {
  mData.prestige = AddClamped(mData.prestige, prestigeOffset);
}
