/*
 * All draws advance one shared four-word state, so an extra call anywhere shifts every later
 * result. InitState replaces that state; without it, the first use seeds from the steady clock and
 * runs differ.
 */
#include "engine/random.h"

#include <chrono>

namespace engine {
namespace {
// xoshiro256** seeded through splitmix64: small, fast and identical everywhere.
struct State {
  uint64_t s[4];
};
uint64_t SplitMix(uint64_t& x) {
  uint64_t z = (x += 0x9e3779b97f4a7c15ULL);
  z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
  z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
  return z ^ (z >> 31);
}
State Seeded(uint64_t seed) {
  State st{};
  // SplitMix advances seed through its reference, so the four words differ and can't all be zero,
  // a state the generator would never leave.
  for (auto& v : st.s) v = SplitMix(seed);
  return st;
}
State& Shared() {
  static State st = Seeded(static_cast<uint64_t>(
      std::chrono::steady_clock::now().time_since_epoch().count()));
  return st;
}
// k must stay within 1 to 63, since shifting by 64 is undefined.
uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }
}  // namespace

void Random::InitState(uint64_t seed) { Shared() = Seeded(seed); }

uint64_t Random::NextU64() {
  uint64_t* s = Shared().s;
  const uint64_t result = Rotl(s[1] * 5, 7) * 9;
  const uint64_t t = s[1] << 17;
  s[2] ^= s[0];
  s[3] ^= s[1];
  s[1] ^= s[2];
  s[0] ^= s[3];
  s[2] ^= t;
  s[3] = Rotl(s[3], 45);
  return result;
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // Widening before subtracting avoids int overflow: the full int range gives a span of
  // 4294967295.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection keeps every value equally likely.
  uint64_t limit = UINT64_MAX - UINT64_MAX % span;
  uint64_t r;
  do {
    r = NextU64();
  } while (r >= limit);
  // Range(3, 6) has span 3, so remainders 0, 1 and 2 give 3, 4 and 5.
  return static_cast<int>(minInclusive + static_cast<int64_t>(r % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1 steps, so both 0 and 1 can come out.
  return static_cast<float>(NextU64() >> 40) / 16777215.0f;
}

float Random::Range(float minInclusive, float maxInclusive) {
  return minInclusive + (maxInclusive - minInclusive) * value();
}

}  // namespace engine
