#pragma once
// Names of the events the views listen to (coins, seeds, plots, estate, badges). Always pass the
// field, never a literal: "CoinDiry" is spelled so, and both sides agree only through the field.
// Names marked int are dispatched with one integer; the others with none.

namespace KivEvents {

class UIEvenets {
 public:
  UIEvenets() = delete;

  static constexpr const char* OnCurrencyChange = "OnCurrencyChange";
  static constexpr const char* OnUserInfoChange = "OnUserInfoChange";
  static constexpr const char* OnRefreshUserSkin = "OnRefreshUserSkin";
  static constexpr const char* CoinDirty = "CoinDiry";
  static constexpr const char* Seed = "Seed";  // int: the chosen seed
  static constexpr const char* RiceGain = "RiceGain";  // int: seed of the harvested plot
  static constexpr const char* UnlockLandItem = "UnlockLandItem";  // int: the selected plot
  static constexpr const char* TaskPgRefresh = "TaskPgRefresh";
  static constexpr const char* LandSeedDirty = "LandSeedDirty";
  static constexpr const char* ClothesLvUp = "ClothesLvUp";
  static constexpr const char* CarLvUp = "CarLvUp";
  static constexpr const char* HouseLvUp = "HouseLvUp";
  static constexpr const char* LandItemUp = "LandItemUp";  // int: the upgraded plot
  static constexpr const char* PrestigeDirty = "PrestigeDirty";
  static constexpr const char* RedDot_CoinDirty = "RedDot_CoinDirty";
  static constexpr const char* RedDot_SignDirty = "RedDot_SignDirty";
  static constexpr const char* RedDot_TaskDirty = "RedDot_TaskDirty";
};

}  // namespace KivEvents
