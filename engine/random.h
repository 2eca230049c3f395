#pragma once
// The one shared, seedable random generator. Integer ranges exclude the upper bound; float ranges
// and `value` include both ends. The sequence for a seed is the same on every machine.
#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint64_t seed);
  static int Range(int minInclusive, int maxExclusive);      // returns min when max <= min
  static float Range(float minInclusive, float maxInclusive);
  static float value();                                       // [0, 1]
  static uint64_t NextU64();
};

}  // namespace engine
