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
    EXPECT_EQ(*ticks, c.unixSeconds * Clock::kTicksPerSecond + Clock::kUnixEpochTicks) << c.text;
  }
  EXPECT_FALSE(Clock::ParseIsoUtcTicks("yesterday").has_value());
}

TEST(Clock, LocalMidnightFollowsTheTimeZone) {
  const ScopedTimeZone zone("Asia/Shanghai");  // UTC+8, no daylight saving
  Clock::UseVirtual(*Clock::ParseIsoUtcTicks("2026-12-22T20:30:00Z"));  // 04:30 on the 23rd locally
  auto now = Clock::LocalNow();
  EXPECT_EQ(now.day, 23);
  EXPECT_EQ(now.hour, 4);
  EXPECT_EQ(Clock::LocalMidnightTicks(1), *Clock::ParseIsoUtcTicks("2026-12-24T00:00:00Z"));
  EXPECT_EQ(Clock::LocalTicks() - Clock::UtcTicks(), 8 * 3600 * Clock::kTicksPerSecond);
  Clock::UseReal();
}
