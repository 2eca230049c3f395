#pragma once
// The colours of a price on the panels' cream rows: affordable or not. The plain green and red of the
// coin rule read at 1.3:1 and 4.0:1 on cream; these dark tones read at 4.8:1 and 5.3:1 (at least
// 4.5:1 on the rows' white too), so a price stays legible in sunlight.
#include "engine/render/color.h"

struct PriceColors {
  static engine::Color Ok() { return engine::ColorFromBytes(0x2e, 0x7d, 0x32); }
  static engine::Color Less() { return engine::ColorFromBytes(0xc6, 0x28, 0x28); }
};
