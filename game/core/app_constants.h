#pragma once
// Constants of the service registry `App` that plain services need without pulling App in;
// App re-exports them, so callers may write either App::TIMERECORD_UNIT or AppConstants::TIMERECORD_UNIT.
#include <cstdint>

struct AppConstants {
  // Clock ticks (100 ns each) per second: stamps are stored in ticks, durations are handed on in
  // whole seconds (a tick difference divided by this, fraction dropped).
  static constexpr int32_t TIMERECORD_UNIT = 10000000;
};
