#pragma once
// The balance simulator and soak: `paddy --headless --simulate DAYS [--strategy NAME]` plays the farm
// at accelerated time through the driver's own taps, closing and reopening the game between visits
// with the clock moved on, and prints one summary line a day.
#include <string>
#include <vector>

#include "app/options.h"

namespace app {

// One way of playing: when in the local day the player opens the game, and for how long.
struct SimStrategy {
  struct Visit {
    int startMinute;    // minutes after local midnight
    int lengthSeconds;  // time the game stays open
  };
  std::string name;
  std::vector<Visit> visits;
};

// "checkin" (four short visits a day) and "hour" (an hour a day in three sittings); nullptr if unknown.
const SimStrategy* FindSimStrategy(const std::string& name);
std::string SimStrategyNames();

int RunSimulation(const Options& options);

}  // namespace app
