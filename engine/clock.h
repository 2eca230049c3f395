#pragma once
// Wall-clock time for the game: UTC ticks (100 ns since 1601-01-01) and the local wall clock.
// A virtual clock can replace the real one (tests, the script driver); the frame loop moves it.
#include <cstdint>
#include <optional>
#include <string>

namespace engine {

struct LocalDateTime {
  int year, month, day;        // calendar date on the local wall clock
  int hour, minute, second;
  int millisecond;
};

class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;
  static constexpr int64_t kTicksPerDay = kTicksPerSecond * 86'400;
  // UTC ticks of 1970-01-01 00:00: Unix seconds * 10^7 + this gives ticks since 1601.
  static constexpr int64_t kUnixEpochTicks = 116'444'736'000'000'000;

  // Now, as UTC ticks since 1601-01-01 00:00 UTC.
  static int64_t UtcTicks();
  // Now on the local wall clock, written as ticks since 1601-01-01 00:00 without zone conversion.
  static int64_t LocalTicks();
  // The local calendar date and time now.
  static LocalDateTime LocalNow();
  // Local midnight of today plus `days`, as wall-clock ticks (same reckoning as LocalTicks).
  static int64_t LocalMidnightTicks(int days);

  // Converts a UTC tick stamp to local wall-clock ticks (the process's time zone rules).
  static int64_t UtcToLocalTicks(int64_t utcTicks);
  static LocalDateTime LocalDateTimeOf(int64_t utcTicks);

  // Virtual clock: from now on "now" is the given UTC instant, moved only by Advance/Set.
  static void UseVirtual(int64_t utcTicks);
  static void SetVirtual(int64_t utcTicks);
  static void AdvanceVirtual(int64_t ticks);
  static void AdvanceVirtualSeconds(double seconds);
  static void UseReal();
  static bool IsVirtual();

  // "2026-12-22T08:00:00Z" (also with +08:00 offsets, fractions, or no zone meaning UTC).
  static std::optional<int64_t> ParseIsoUtcTicks(const std::string& text);
};

}  // namespace engine
