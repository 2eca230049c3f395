#pragma once
// Checks a loaded player record against what the tables and the game can produce. A member outside
// that range keeps its default (an array its default entry), with one warning each, as a member of
// the wrong type does: negative coins, levels beyond the tables or below -1, seed ids that are no
// seed, tick stamps outside the years the clock can tell.
// Also bounds the crops' ripe moments: after the clock was moved back, no crop is further from
// ripe than a fresh planting of its seed on its land would be.
#include <cstdint>
#include <string>
#include <vector>

#include "game/core/data_save.h"

class ConfigManager;

class DataSaveCheck {
 public:
  // Ticks of 9999-12-31: later (or negative other than -1) stamps cannot come from the clock.
  static constexpr int64_t kLastTick = 2'650'467'743'990'000'000;

  // Resets the members out of range; returns one text per member reset. Bounds that come from a
  // table are skipped while that table is empty (broken tables are check-config's to report).
  static std::vector<std::string> Apply(DataSave& record, const ConfigManager& config);
  // Moves ripe moments further than a fresh planting from `nowUtcTicks` back to that; returns the
  // lands moved.
  static std::vector<int32_t> BoundRipeMoments(DataSave& record, const ConfigManager& config, int64_t nowUtcTicks);
  // Whole seconds a seed takes on a land of level landLv (the planting rule), 0 without its rows.
  static int32_t GrowthSeconds(const ConfigManager& config, int32_t seedId, int32_t landLv);
};
