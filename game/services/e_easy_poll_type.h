#pragma once
// The names of the game's object pools: each value names one pool child of the EasyPoolMgr, and a
// pooled object can be handed back under its own name when that name is one of these.
#include <array>

class E_EasyPollType {
 public:
  E_EasyPollType() = delete;

  static constexpr const char* RiceRoot_0 = "RiceRoot_0";  // rice clump of seeds 0 to 2
  static constexpr const char* RiceRoot_1 = "RiceRoot_1";  // seeds 3 to 5
  static constexpr const char* RiceRoot_2 = "RiceRoot_2";  // seeds 6 and above
  static constexpr const char* UIMsgTip = "UIMsgTip";
  static constexpr const char* Seed = "Seed";
  static constexpr const char* LandItemSpeedUpEffect = "LandItemSpeedUpEffect";
  static constexpr const char* UnlockLand = "UnlockLand";
  static constexpr const char* SeedGrowthUp = "SeedGrowthUp";
  static constexpr const char* UICoinTag = "UICoinTag";
  static constexpr const char* UICoinTip = "UICoinTip";
  static constexpr const char* Pest = "Pest";
  static constexpr const char* Bird = "Bird";
  static constexpr const char* SeedGrowth = "SeedGrowth";

  // Every key, in the order above: the scene needs one pool for each.
  static constexpr std::array<const char*, 13> All = {RiceRoot_0, RiceRoot_1, RiceRoot_2, UIMsgTip, Seed,
                                                      LandItemSpeedUpEffect, UnlockLand, SeedGrowthUp,
                                                      UICoinTag, UICoinTip, Pest, Bird, SeedGrowth};
};
