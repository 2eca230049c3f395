/*
 * Checks how ISO text becomes UTC ticks, which malformed texts are refused, and how local time
 * follows the zone. The last test replaces the process-wide clock with a virtual one and must put
 * the real one back.
 */
#include "engine/clock.h"

#include <gtest/gtest.h>

#include "support/time_zone.h"

using engine::Clock;

TEST(Clock, IsoTextGivesUtcTicksSince1601) {
  struct Case { const char* text; int64_t unixSeconds; };
  const Case cases[] = {
      {"1970-01-01T00:00:00Z", 0},
      {"2026-12-22T08:00:00Z", 1797926400},
      {"2026-12-22T16:00:00+08:00", 1797926400},
  };
  for (const auto& c : cases) {
    auto ticks = Clock::ParseIsoUtcTicks(c.text);
    ASSERT_TRUE(ticks.has_value()) << c.text;
    // An offset is subtracted to reach UTC: 16:00 at +08:00 is 08:00Z, so the last two cases share
    // one value.
    EXPECT_EQ(*ticks, c.unixSeconds * Clock::kTicksPerSecond + Clock::kUnixEpochTicks) << c.text;
  }
  EXPECT_FALSE(Clock::ParseIsoUtcTicks("yesterday").has_value());
}

TEST(Clock, IsoTextIsReadStrictly) {
  for (const char* good : {"2024-02-29", "2026-12-22T08:00:00.5Z", "2026-12-22 08:00:00", "2026-12-22T23:59:60Z",
                           "2026-12-22T08:00:00-14:00", "2026-12-22T08:00:00+05:45"})
    EXPECT_TRUE(Clock::ParseIsoUtcTicks(good).has_value()) << good;
  // Covers impossible dates, offsets beyond 14 hours, missing digits, trailing text and years
  // before 1601, where the ticks begin.
  for (const char* bad : {"2026-02-31", "2025-02-29", "2026-04-31", "2026-12-22T-1:-5:-9Z", "2026-12-22T08:00:00+99:99",
                          "2026-12-22T08:00:00+15:00", "2026-12-22T8:00:00Z", "2026-1-22", "26-12-22", "2026-12-22T08:00:00Zjunk",
                          "2026-12-22T08:00:00.Z", "2026-12-22T24:00:00Z", "2026-12-22T08:00Z", "+2026-12-22", "1600-12-31"})
    EXPECT_FALSE(Clock::ParseIsoUtcTicks(bad).has_value()) << bad;
}

TEST(Clock, LocalMidnightFollowsTheTimeZone) {
  const ScopedTimeZone zone("Asia/Shanghai");  // UTC+8, no daylight saving
  Clock::UseVirtual(*Clock::ParseIsoUtcTicks("2026-12-22T20:30:00Z"));  // 04:30 on the 23rd locally
  auto now = Clock::LocalNow();
  EXPECT_EQ(now.day, 23);
  EXPECT_EQ(now.hour, 4);
  // Local ticks hold the wall-clock reading as if it were UTC, so the midnight after the 23rd
  // compares with the 24th at 00:00Z.
  EXPECT_EQ(Clock::LocalMidnightTicks(1), *Clock::ParseIsoUtcTicks("2026-12-24T00:00:00Z"));
  EXPECT_EQ(Clock::LocalTicks() - Clock::UtcTicks(), 8 * 3600 * Clock::kTicksPerSecond);
  Clock::UseReal();
}
