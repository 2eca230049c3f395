/*
 * Pins the text of the event name constants in three registries, which serve as keys between the
 * code that dispatches an event and the code that listens for it. Each row of the table holds a
 * printable label, the constant's current value and the literal it must equal, and one loop
 * compares the two. Because listeners are found by that text, a changed spelling on one side would
 * leave handlers uncalled without a compile error.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "game/events/game_events.h"
#include "game/events/global_events.h"
#include "game/events/ui_evenets.h"

namespace {

using namespace KivEvents;

// Ties a constant to its expected text. Both texts are views, which copy nothing, so the
// characters they point to must live as long as the table; string literals do.
struct NameCase {
  // Printed when a row fails, since a value such as "Seed" does not tell which registry it came
  // from.
  const char* field;
  // Read from the registry when the table is built, so editing the constant changes this side of
  // the comparison and not the literal beside it.
  std::string_view value;
  std::string_view expected;
};

// Every field with the text both sides of the bus agree on; the misspelt one stays misspelt.
const NameCase kNames[] = {
    {"UIEvenets::OnCurrencyChange", UIEvenets::OnCurrencyChange, "OnCurrencyChange"},
    {"UIEvenets::OnUserInfoChange", UIEvenets::OnUserInfoChange, "OnUserInfoChange"},
    {"UIEvenets::OnRefreshUserSkin", UIEvenets::OnRefreshUserSkin, "OnRefreshUserSkin"},
    {"UIEvenets::CoinDirty", UIEvenets::CoinDirty, "CoinDiry"},
    {"UIEvenets::Seed", UIEvenets::Seed, "Seed"},
    {"UIEvenets::RiceGain", UIEvenets::RiceGain, "RiceGain"},
    {"UIEvenets::UnlockLandItem", UIEvenets::UnlockLandItem, "UnlockLandItem"},
    {"UIEvenets::TaskPgRefresh", UIEvenets::TaskPgRefresh, "TaskPgRefresh"},
    {"UIEvenets::LandSeedDirty", UIEvenets::LandSeedDirty, "LandSeedDirty"},
    {"UIEvenets::ClothesLvUp", UIEvenets::ClothesLvUp, "ClothesLvUp"},
    {"UIEvenets::CarLvUp", UIEvenets::CarLvUp, "CarLvUp"},
    {"UIEvenets::HouseLvUp", UIEvenets::HouseLvUp, "HouseLvUp"},
    {"UIEvenets::LandItemUp", UIEvenets::LandItemUp, "LandItemUp"},
    {"UIEvenets::PrestigeDirty", UIEvenets::PrestigeDirty, "PrestigeDirty"},
    {"UIEvenets::RedDot_CoinDirty", UIEvenets::RedDot_CoinDirty, "RedDot_CoinDirty"},
    {"UIEvenets::RedDot_SignDirty", UIEvenets::RedDot_SignDirty, "RedDot_SignDirty"},
    {"UIEvenets::RedDot_TaskDirty", UIEvenets::RedDot_TaskDirty, "RedDot_TaskDirty"},
    {"GameEvents::OnBattleMessage", GameEvents::OnBattleMessage, "OnBattleMessage"},
    {"GameEvents::OnAutoRebirthUpdate", GameEvents::OnAutoRebirthUpdate, "OnAutoRebirthUpdate"},
    {"GameEvents::OnShowPlayerRebirthTips", GameEvents::OnShowPlayerRebirthTips, "OnShowPlayerRebirthTips"},
    {"GameEvents::OnQuestRefresh", GameEvents::OnQuestRefresh, "OnQuestRefresh"},
    {"GameEvents::OnGradeQuestRefresh", GameEvents::OnGradeQuestRefresh, "OnGradeQuestRefresh"},
    {"GameEvents::OnSnakeSizeGrow", GameEvents::OnSnakeSizeGrow, "OnSnakeSizeGrow"},
    {"GameEvents::RandomEvent_DiveBirdEnter", GameEvents::RandomEvent_DiveBirdEnter, "RandomEvent_DiveBirdEnter"},
    {"GameEvents::RandomEvent_DiveBirdExit", GameEvents::RandomEvent_DiveBirdExit, "RandomEvent_DiveBirdExit"},
    {"GameEvents::RandomEvent_DeinsectizationEnter", GameEvents::RandomEvent_DeinsectizationEnter, "RandomEvent_DeinsectizationEnter"},
    {"GameEvents::RandomEvent_DeinsectizationExit", GameEvents::RandomEvent_DeinsectizationExit, "RandomEvent_DeinsectizationExit"},
    {"GlobalEvents::OnBuffViewBind", GlobalEvents::OnBuffViewBind, "OnBuffViewBind"},
    {"GlobalEvents::OnBuffViewUnBind", GlobalEvents::OnBuffViewUnBind, "OnBuffViewUnBind"},
    {"GlobalEvents::OnGameComplete", GlobalEvents::OnGameComplete, "OnGameComplete"},
    {"GlobalEvents::OnEnterCasterMessage", GlobalEvents::OnEnterCasterMessage, "OnEnterCasterMessage"},
    {"GlobalEvents::OnExitCasterMessage", GlobalEvents::OnExitCasterMessage, "OnExitCasterMessage"},
    {"GlobalEvents::OnAddExtraMapPoint", GlobalEvents::OnAddExtraMapPoint, "OnAddExtraMapPoint"},
    {"GlobalEvents::OnRemoveExtraMapPoint", GlobalEvents::OnRemoveExtraMapPoint, "OnRemoveExtraMapPoint"},
    {"GlobalEvents::OnRefreshPlayerList", GlobalEvents::OnRefreshPlayerList, "OnRefreshPlayerList"},
    {"GlobalEvents::OnRefreshUIRankList", GlobalEvents::OnRefreshUIRankList, "OnRefreshUIRankList"},
    {"GlobalEvents::ADShow", GlobalEvents::ADShow, "ADShow"},
    {"GlobalEvents::Resize", GlobalEvents::Resize, "Resize"},
};

TEST(EventRegistriesTest, FieldsHoldTheirExactNames) {
  // string_view equality compares characters, not addresses, so separate literals with the same
  // spelling match. EXPECT_EQ lets the loop run on after a mismatch, so one run reports all the
  // wrong names. A constant added to a registry is checked once it has a row in the table.
  for (const auto& c : kNames) EXPECT_EQ(c.value, c.expected) << c.field;
}

}  // namespace
