#pragma once
// The game-state store: owns the player record, and every rule that changes progress runs through
// one of its ...Dirty operations, which changes the record, announces the change on the bus and
// saves the whole record at once. Also keeps three flags derived from the record, never stored.
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

#include "game/core/data_save.h"
#include "game/util/singleton.h"

class DataManager : public KivUtils::Singleton<DataManager> {
 public:
  DataManager() = default;

  // The record, shared with every reader. It holds the construction defaults until Init loads.
  DataSave& Data() { return mData; }
  const DataSave& Data() const { return mData; }

  bool isSigned = false;         // today's sign-in is made (worked out at Init, set by SignDirty)
  bool isUnlockDog = false;      // all seven sign-ins are made: the farm shows the dog
  bool isLandSeedEmpty = true;   // no land holds a seed (the farm controller clears it at set-up)

  bool IsCoinOk(int32_t coinCost) const;
  std::vector<int32_t> GetUnlockSeed() const;
  // Whole seconds until the land's crop is ripe: 0 once ripe, -1 for a stamp of exactly -1.
  int64_t GetSeedTimeByLandId(int32_t landId) const;
  bool IsSigned(int32_t day) const;
  bool IsCanSign(int32_t day) const;

  void Init();
  void Load();
  // Writes the whole record, or, inside a SaveBatch, marks it to be written when the batch ends.
  void Save();
  // Once the tables are loaded: members out of range take their defaults (the stored text is kept
  // aside) and crops further from ripe than a fresh planting are brought back to that; saves when
  // anything changed.
  void CheckLoadedRecord();

  // Holds the saves of one player action (a purchase: the level, the prestige and the coins) until
  // the scope ends, then writes the record once, in one store transaction, so a killed process keeps
  // either the whole action or none of it. Only the outermost batch writes; nested ones just hold.
  // Events still go out at once: only the write waits.
  class SaveBatch {
   public:
    explicit SaveBatch(DataManager& data);
    ~SaveBatch();
    SaveBatch(const SaveBatch&) = delete;
    SaveBatch& operator=(const SaveBatch&) = delete;

   private:
    DataManager& mData;
  };
  bool IsBatching() const { return mBatchDepth > 0; }

  // Actions call BatchStep between two of their operations; a hook set here runs there (tests kill
  // the process at that point to show the store holds none of the action).
  using BatchStepHook = std::function<void(std::string_view step)>;
  void SetBatchStepHook(BatchStepHook hook) { mBatchStepHook = std::move(hook); }
  void BatchStep(std::string_view step) {
    if (mBatchStepHook) mBatchStepHook(step);
  }

  void CoinDirty(int32_t coinOffset);
  void EstateDirty(int32_t coindOffset, bool isSave);
  void SeedUpLvDirty(int32_t seedId, int32_t seedUpLvOffset);
  void SeedTimeDirty(int32_t landId, int32_t seedGainTime);
  void LandSeedDirty(int32_t landId, int32_t seedId);
  void LandUpLvDirty(int32_t landId, int32_t landLvOffset);
  void RiceGainRecordDirty(int32_t seedId, int32_t seedDirtyNum);
  void CheckRefreshTask(int32_t seedId);
  void SignDirty(int32_t day);
  void TaskDirty();
  void OfflineTimeDirty();
  void PrestigeDirty(int32_t prestigeOffset);

  // The first step of CoinDirty shows the floating coin tip at the HUD's coin-tip anchor (nothing
  // until the HUD hands an anchor over); a shower set here takes its place (tests).
  using CoinTipShower = std::function<void(int32_t coinOffset)>;
  void SetCoinTipShower(CoinTipShower shower) { mCoinTipShower = std::move(shower); }

 private:
  void ShowCoinTip(int32_t coinOffset);
  bool IsLand(int32_t landId, const char* operation) const;
  bool IsSeed(int32_t seedId, const char* operation) const;

  void WriteRecord();

  DataSave mData;
  CoinTipShower mCoinTipShower;
  int mBatchDepth = 0;
  bool mBatchDirty = false;
  BatchStepHook mBatchStepHook;
  bool mToldSaveFailed = false;  // the player heard once that progress is not being saved
};
