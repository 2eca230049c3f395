/*
 * Works out what crops pay and how long they grow, formats times and digits for display, and
 * passes button clicks on as messages. The figures come from the player record and the config
 * tables, both reached through App. Each estate refresh stores its item's shares and re-adds the
 * totals that GetSeedYield applies, so a changed car, clothes or house level counts only after its
 * refresh has run. GetSeedTime depends on landSelectIndex, which must name a land before the call.
 */
#include "game/core/game_ctrl.h"

#include <algorithm>
#include <any>
#include <cmath>
#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/config/config_manager.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/services/e_easy_poll_type.h"
#include "game/util/string_tool.h"

namespace {

// Decimal text padded on the left with "0" to at least two characters ("7" -> "07", "-5" stays).
std::string PadTwo(int64_t value) {
  std::string text = std::to_string(value);
  if (text.size() < 2) text.insert(0, 2 - text.size(), '0');
  return text;
}

// A missing row counts as rate 0, so GetSeedYield still pays the base yield instead of nothing.
int32_t SeedYieldRate(int32_t seedId, int32_t seedLv) {
  const auto* level = App::ConfigManager().GetTargetSeedUpInfoByIdAndLv(seedId, seedLv);
  if (level == nullptr) {
    engine::Log::Error("GameCtrl: no CSVSeedLvUp row for seed " + std::to_string(seedId) + " at level " +
                       std::to_string(seedLv));
    return 0;
  }
  return level->yieldRate;
}

const KivUtils::EasyCSV::CSVSeedBase* SeedBase(int32_t seedId) {
  const auto* base = App::ConfigManager().GetSeedBaseById(seedId);
  if (base == nullptr) engine::Log::Error("GameCtrl: no CSVSeedBase row for seed " + std::to_string(seedId));
  return base;
}

bool IsSeedId(int32_t seedId) { return seedId >= 0 && seedId < DataSave::kSeedCount; }

// The estate items' rows share their columns; a missing row gives no bonus.
template <class Row>
void TakeShares(const Row* row, const char* table, int32_t level, int32_t& offline, int32_t& online) {
  if (row == nullptr) {
    engine::Log::Error(std::string("GameCtrl: no ") + table + " row for level " + std::to_string(level));
    // Cleared rather than left alone, so shares of an earlier level do not stay in the totals.
    offline = online = 0;
    return;
  }
  offline = row->offlineEarnings;
  online = row->onlineEarnings;
}

}  // namespace

// The parameter is a seed id despite its name; the level is read from seedUpLv. With yield 10,
// rate 50 and onlineEarnings 20 the steps give 1.5, 15, 1800 and 18. An invalid id or a missing
// base row pays 0.
int32_t GameCtrl::GetSeedYield(int32_t seedLv) const {
  engine::Log::Info("GameCtrl GetSeedYield  seedLv = " + std::to_string(seedLv));
  if (!IsSeedId(seedLv)) {
    engine::Log::Error("GameCtrl GetSeedYield: " + std::to_string(seedLv) + " is not a seed id");
    return 0;
  }
  const auto* base = SeedBase(seedLv);
  if (base == nullptr) return 0;
  const int32_t yieldRate = SeedYieldRate(seedLv, App::DataManager().Data().seedUpLv[seedLv]);
  // One float step at a time, in this order: the payouts depend on the intermediate roundings.
  const float a = static_cast<float>(yieldRate + 100) / 100.0f;
  const float b = a * static_cast<float>(base->yield);
  const float c = b * static_cast<float>(onlineEarnings + 100);
  const float d = c / 100.0f;
  return engine::Mathf::RoundToInt(d);  // ties to even: 10.5 pays 10, 11.5 pays 12
}

// Takes a seed id, not a level, and gives whole seconds on the selected land; a bad id, a bad
// selection or a missing seed row gives 0. DataSaveCheck::GrowthSeconds bounds loaded stamps with
// the same arithmetic.
int32_t GameCtrl::GetSeedTime(int32_t seedLv) const {
  if (!IsSeedId(seedLv)) {
    engine::Log::Error("GameCtrl GetSeedTime: " + std::to_string(seedLv) + " is not a seed id");
    return 0;
  }
  if (landSelectIndex < 0 || landSelectIndex >= DataSave::kLandCount) {
    engine::Log::Error("GameCtrl GetSeedTime: landSelectIndex " + std::to_string(landSelectIndex) + " is not a land");
    return 0;
  }
  const auto* base = SeedBase(seedLv);
  if (base == nullptr) return 0;
  const int32_t landLv = App::DataManager().Data().landUpLv[landSelectIndex];
  const auto* land = App::ConfigManager().GetTargetLandUpInfoByLv(landLv);
  if (land == nullptr) {
    engine::Log::Error("GameCtrl GetSeedTime: no CSVLandLvUp row for level " + std::to_string(landLv));
    return base->growthTime;
  }
  const float factor = static_cast<float>(land->growthTimeRate + 100) / 100.0f;
  return engine::Mathf::RoundToInt(factor * static_cast<float>(base->growthTime));
}

// Adds up one harvest of the best seed for each unlocked land, without the online share. The sum
// stands until the next call.
void GameCtrl::RefreshMaxGain() {
  const DataSave& data = App::DataManager().Data();
  landSeedMaxYield = 0;
  int32_t previous = 0;
  for (int32_t land = 0; land < DataSave::kLandCount; ++land) {
    const int32_t landLv = data.landUpLv[land];
    if (landLv == -1) continue;
    const auto* row = App::ConfigManager().GetTargetLandUpInfoByLv(landLv);
    // -1 skips the search below, so a land without a row takes the seed of the unlocked land
    // before it, or seed 0 if there is none.
    const int32_t seedLimit = row != nullptr ? row->seedLimit : -1;
    // The best unlocked seed the land supports; a limit past the last seed means the last seed.
    int32_t seed = previous;
    // Runs downwards, so the first bought seed found is the highest: limit 5 with only seeds 0 to
    // 2 bought passes 5, 4 and 3 and takes 2.
    for (int32_t s = std::min(seedLimit, DataSave::kSeedCount - 1); s >= 0; --s) {
      if (data.seedUpLv[s] != -1) {
        seed = s;
        break;
      }
    }
    const auto* base = SeedBase(seed);
    if (base != nullptr) {
      // Whole hundreds of the rate only: a rate of 50 adds nothing here, unlike GetSeedYield.
      const int32_t yieldRate = SeedYieldRate(seed, data.seedUpLv[seed]);
      // Integer division: yield 10 at rate 250 adds 10 * (2 + 1) = 30.
      landSeedMaxYield += base->yield * (yieldRate / 100 + 1);
    }
    previous = seed;
  }
}

void GameCtrl::RefreshCarEarnings() {
  const int32_t lv = App::DataManager().Data().carLv;
  TakeShares(App::ConfigManager().GetCarBaseByLv(lv), "CSVCar", lv, offlineEarningsCar, onlineEarningsCar);
  RefreshEarninsRateByEstate();
}

void GameCtrl::RefreshClothesEarnings() {
  const int32_t lv = App::DataManager().Data().clothesLv;
  TakeShares(App::ConfigManager().GetClothesBaseByLv(lv), "CSVClothes", lv, offlineEarningsClothes,
             onlineEarningsClothes);
  RefreshEarninsRateByEstate();
}

void GameCtrl::RefreshHouseEarnings() {
  const int32_t lv = App::DataManager().Data().houseLv;
  TakeShares(App::ConfigManager().GetHouseBaseByLv(lv), "CSVHouse", lv, offlineEarningsHouse, onlineEarningsHosue);
  RefreshEarninsRateByEstate();
}

// The shares are percentage points and add up rather than compound: online shares of 5, 10 and 3
// make 18, and GetSeedYield then multiplies by 118 / 100.
void GameCtrl::RefreshEarninsRateByEstate() {
  offlineEarnings = offlineEarningsCar + offlineEarningsHouse + offlineEarningsClothes;
  onlineEarnings = onlineEarningsCar + onlineEarningsHosue + onlineEarningsClothes;
}

const char* GameCtrl::GetRiceGrowthTypeBySeedLv(int32_t lv) {
  if (lv < 3) return E_EasyPollType::RiceRoot_0;
  if (lv < 6) return E_EasyPollType::RiceRoot_1;
  return E_EasyPollType::RiceRoot_2;
}

// Gives elapsed seconds, not coins: a stamp 36,000,000,000 ticks old gives 3600, and -1, no stamp
// yet, gives 0.
int64_t GameCtrl::CheckOfflineGain() const {
  const int64_t offlineTime = App::DataManager().Data().offlineTime;
  if (offlineTime == -1) return 0;
  return (engine::Clock::UtcTicks() - offlineTime) / App::TIMERECORD_UNIT;
}

std::string GameCtrl::SecondsToMMSS(int64_t seconds) {
  // The kit's clock text, where a float holds the seconds exactly (194 days).
  if (seconds >= 0 && seconds < (int64_t{1} << 24)) return KivUtils::StringTool::ParseTimer(static_cast<float>(seconds), false);
  // Minutes are not split into hours: 16,777,216 s reads 279620:16.
  return fmt::format("{0}:{1}", PadTwo(seconds / 60), PadTwo(seconds % 60));
}

// Leftover seconds are dropped and hours run past 24: 90,061 s gives 25 and 01, each followed by
// its suffix.
std::string GameCtrl::SecondsToHHMM(int64_t seconds, std::string_view hourSuffix, std::string_view minSuffix) {
  const int64_t hours = seconds / 3600;
  const int64_t minutes = (seconds - hours * 3600) / 60;
  return fmt::format("{0}{1}", PadTwo(hours) + std::string(hourSuffix), PadTwo(minutes) + std::string(minSuffix));
}

std::string GameCtrl::SwitchNumLower2Upper(int32_t num) {
  static constexpr std::string_view kDigits = "零一二三四五六七八九";
  constexpr size_t kBytesPerDigit = 3;  // each of these characters is three bytes of UTF-8
  if (num < 0 || num > 9) {
    engine::Log::Error("GameCtrl SwitchNumLower2Upper: " + std::to_string(num) + " is not a digit");
    return {};
  }
  return std::string(kDigits.substr(static_cast<size_t>(num) * kBytesPerDigit, kBytesPerDigit));
}

// A balance equal to coinNeed counts as enough. The colour is set once, so a later coin change
// needs another call.
void GameCtrl::CheckSetTxtColor(engine::Text* txt, int32_t coinNeed, std::optional<engine::Color> cOk,
                                std::optional<engine::Color> cLess) const {
  if (txt == nullptr) return;
  if (App::DataManager().IsCoinOk(coinNeed))
    txt->color = cOk.value_or(engine::Color::green());
  else
    txt->color = cLess.value_or(engine::Color::red());
}

// Clicks go to the object of trsRoot, not to the button, so the receiver must sit there. Nothing
// looks for earlier listeners: a second call on the same root adds another to each button.
void GameCtrl::AddBtnListener(engine::Transform* trsRoot) {
  if (trsRoot == nullptr) return;
  const engine::Ref<engine::GameObject> root(trsRoot->gameObject());
  for (engine::Button* button : trsRoot->GetComponentsInChildren<engine::Button>(true)) {
    const engine::Ref<engine::Transform> clicked(button->transform());
    button->onClick.AddListener([root, clicked] {
      if (root == nullptr || clicked == nullptr) return;
      // The any must hold exactly engine::Transform*, the type ReceiveBtnClick casts to; with
      // another type the cast gives null and the click is dropped.
      root->SendMessage(kBtnClickMessage, std::any(clicked.get()), engine::SendMessageOptions::RequireReceiver);
    });
  }
}
