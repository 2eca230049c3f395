/*
 * Answers each red-dot question afresh from the player record and the level tables, changing
 * neither. The upgrade rules share one pattern: no coins means no, locked or topped-out items are
 * skipped, and the first affordable step ends the search. Each step is weighed against the full
 * purse, so a yes promises one purchase, not several.
 */
#include "game/core/red_dot_ctrl.h"

#include <algorithm>
#include <string>

#include "engine/log.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"

namespace {

// Level tables hold cumulative prices: a step costs the difference of its two rows. A missing
// row means the step cannot be bought.
bool IsStepAffordable(const auto* from, const auto* to, int32_t coins) {
  // With upNeed 100 on the current row and 250 on the next, the step costs 150, and exactly 150
  // coins are enough.
  if (from == nullptr || to == nullptr) return false;
  return to->upNeed - from->upNeed <= coins;
}

// The coins in hand when an upgrade rule may answer at all: with none, even a free step is no news.
bool HasCoins(int32_t coins) { return coins > 0; }

}  // namespace

bool RedDotCtrl::IsCanSign() const {
  if (!mIsInit) return false;
  // signDayRecord doubles as the next day to sign, so it is the day to ask about.
  return App::DataManager().IsCanSign(App::DataManager().Data().signDayRecord);
}

bool RedDotCtrl::IsCanSeedUp() const {
  if (!mIsInit) return false;
  const DataSave& data = App::DataManager().Data();
  if (!HasCoins(data.coin)) return false;
  const ::ConfigManager& config = App::ConfigManager();
  // The floor of 0 keeps the lookup on a real level even when every land is locked at -1.
  const int32_t topLand = std::max(0, *std::max_element(data.landUpLv.begin(), data.landUpLv.end()));
  const auto* land = config.GetTargetLandUpInfoByLv(topLand);
  if (land == nullptr || land->seedLimit < 0) return false;
  const int32_t last = std::min(land->seedLimit, DataSave::kSeedCount - 1);
  for (int32_t seed = 0; seed <= last; ++seed) {
    const int32_t lv = data.seedUpLv[seed];
    // The top level is ruled out first, so that level lv + 1 is looked up only where a next level
    // exists.
    if (lv == -1 || config.IsSeedMaxLv(seed, lv)) continue;
    engine::Log::Info("seedUpLv = " + std::to_string(lv));
    if (IsStepAffordable(config.GetTargetSeedUpInfoByIdAndLv(seed, lv),
                         config.GetTargetSeedUpInfoByIdAndLv(seed, lv + 1), data.coin))
      return true;
  }
  return false;
}

bool RedDotCtrl::IsCanLandItemUp() const {
  if (!mIsInit) return false;
  const DataSave& data = App::DataManager().Data();
  if (!HasCoins(data.coin)) return false;
  const ::ConfigManager& config = App::ConfigManager();
  for (const int32_t lv : data.landUpLv) {
    if (lv == -1 || config.IsLandMaxLv(lv)) continue;
    if (IsStepAffordable(config.GetTargetLandUpInfoByLv(lv), config.GetTargetLandUpInfoByLv(lv + 1), data.coin))
      return true;
  }
  return false;
}

bool RedDotCtrl::IsCanEstateUp() const {
  if (!mIsInit) return false;
  const DataSave& data = App::DataManager().Data();
  if (!HasCoins(data.coin)) return false;
  const ::ConfigManager& config = App::ConfigManager();
  if (!config.IsHouseMaxLv(data.houseLv) &&
      IsStepAffordable(config.GetHouseBaseByLv(data.houseLv), config.GetHouseBaseByLv(data.houseLv + 1), data.coin))
    return true;
  if (!config.IsCarMaxLv(data.carLv) &&
      IsStepAffordable(config.GetCarBaseByLv(data.carLv), config.GetCarBaseByLv(data.carLv + 1), data.coin))
    return true;
  if (!config.IsClothesMaxLv(data.clothesLv) &&
      IsStepAffordable(config.GetClothesBaseByLv(data.clothesLv), config.GetClothesBaseByLv(data.clothesLv + 1),
                       data.coin))
    return true;
  return false;
}

bool RedDotCtrl::IsTaskComplete() const {
  if (!mIsInit) return false;
  const DataSave& data = App::DataManager().Data();
  // Needed because an undrawn task has gain and target both at 0, and 0 >= 0 would read as
  // complete.
  if (data.taskSeedId == -1) return false;
  return data.taskGainValue >= data.taskTargetValue;
}
