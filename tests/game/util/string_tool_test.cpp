/*
 * Checks number formatting, counts fitted to a box, rank suffixes and local time stamps. Format
 * switches to the short form at 9999 whatever the space, while FormatCountToFit goes by the number
 * of characters allowed and drops decimals until the text fits. The tables hold exact strings, so
 * rounding, signs and unit changes are all part of what is checked. Only the time stamp test needs
 * a TestWorld, for its clock.
 */
#include "game/util/string_tool.h"

#include <gtest/gtest.h>

#include <cfloat>

#include "engine/testing.h"
#include "game/util/time_stamp.h"

using KivUtils::StringTool;
using VT = StringTool::VALUE_TYPE;

TEST(StringTool, FormatByStyle) {
  struct Case {
    float value;
    VT type;
    bool plus;
    const char* text;
  };
  // Halves round to even, so -1234.5 gives -1,234 and 12.5 percent gives 12%. A value that rounds
  // to zero loses its minus. Times are cut instead of rounded: 59.9 s stays 00:59. With plus set,
  // zero gets a sign too.
  const Case cases[] = {
      {1234567, VT::THOUSAND_SEPARATOR, false, "1,234,567"},
      {-1234.5f, VT::THOUSAND_SEPARATOR, false, "-1,234"},
      {2.5f, VT::INTEGER, false, "2"},
      {3.5f, VT::INTEGER, false, "4"},
      {-0.4f, VT::INTEGER, false, "0"},
      {0.125f, VT::PERCENTAGE, false, "12%"},
      {9998, VT::KMBT_FIXED2, false, "9998"},
      {9999, VT::KMBT_FIXED2, false, "10.00K"},
      {1500000, VT::KMBT_FIXED2, true, "+1.50M"},
      {2.5e9f, VT::KMBT_FIXED2, false, "2.50B"},
      {3e12f, VT::KMBT_FIXED2, false, "3.00T"},
      {1.5e15f, VT::KMBT_FIXED2, false, "1.5E15"},
      {2e20f, VT::KMBT_FIXED2, false, "2.0E20"},
      {FLT_MAX, VT::KMBT_FIXED2, false, "MAX"},
      {0, VT::FIXED_2, true, "+0.00"},
      {-1, VT::FIXED_1, true, "-1.0"},
      {3725, VT::TIMER, false, "62:05"},
      {3725, VT::TIMER_FULL, false, "1:02:05"},
      {59.9f, VT::TIMER, false, "00:59"},
      {125, VT::TIMER, false, "02:05"},
      {5, VT::CUSTOMER, true, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(StringTool::Format(c.value, c.type, c.plus), c.text) << c.value;
}

TEST(StringTool, FormatKMBTOnDoubles) {
  struct Case {
    double value;
    const char* format;
    bool plus;
    const char* text;
  };
  // The format string sets the decimals of the short form, as F0 turns -12345 into -12K, but the
  // exponent form shows one decimal even for F2. Unlike Format with FIXED_2, zero takes no plus
  // here.
  const Case cases[] = {
      {-2000000, "F1", true, "-2.0M"},
      {2000000, "F1", true, "+2.0M"},
      {0, "F1", true, "0"},
      {9998.5, "F2", false, "9998"},
      {-12345, "F0", false, "-12K"},
      {2147483647, "F2", false, "2.15B"},
      {1234567890123.0, "N1", false, "1.2T"},
      {4.2e17, "F2", false, "4.2E17"},
      {DBL_MAX, "F2", false, "MAX"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringTool::FormatKMBT(c.value, c.format, c.plus), c.text) << c.value;
}

TEST(StringTool, CountsFitTheirBoxWithTheShortForm) {
  struct Case {
    int64_t value;
    int chars;
    const char* text;
  };
  // 16777249 is an odd number above 2^24, which a float cannot hold, so its digits survive only if
  // the value stays an integer. 2147483647 loses a decimal when the box shrinks from 6 to 4
  // characters, and a minus takes up one character of the box.
  const Case cases[] = {
      {999, 4, "999"},
      {1000, 4, "1000"},
      {999999, 6, "999999"},
      {999999, 5, "1M"},  // never 1000K
      {1000000, 5, "1M"},
      {900000, 5, "900K"},
      {1234567, 5, "1.23M"},
      {16777249, 8, "16777249"},
      {16777249, 6, "16.78M"},
      {2147483647, 10, "2147483647"},
      {2147483647, 6, "2.15B"},
      {2147483647, 4, "2.1B"},
      {1999940, 6, "2M"},  // 1.99994 rounds to 2.00
      {999960, 5, "1M"},
      {999999999999999, 6, "1000T"},
      {-2500000, 5, "-2.5M"},
  };
  for (const auto& c : cases) EXPECT_EQ(StringTool::FormatCountToFit(c.value, c.chars), c.text) << c.value;
}

TEST(StringTool, RankSuffixes) {
  const std::pair<int, const char*> cases[] = {{-1, "st"}, {1, "st"}, {2, "nd"}, {3, "rd"}, {4, "th"}, {21, "th"}};
  for (const auto& [rank, suffix] : cases) EXPECT_EQ(StringTool::GetRankStringSuffix(rank), suffix) << rank;
}

TEST(TimeStamp, CountsLocalMillisecondsFromTheEpoch) {
  engine::TestWorld world;  // 2026-12-22T08:00:00Z: 16:00 in Shanghai
  using KivUtils::TimeStamp;
  const int64_t now = TimeStamp::Now();
  const engine::LocalDateTime local = TimeStamp::GetDateTime(now);
  const engine::LocalDateTime expected = engine::Clock::LocalNow();
  EXPECT_EQ(local.year, expected.year);
  EXPECT_EQ(local.month, 12);
  EXPECT_EQ(local.day, expected.day);
  EXPECT_EQ(local.hour, expected.hour);
  EXPECT_EQ(local.minute, 0);
  // The stamp counts local milliseconds, so the day number changes at local midnight.
  EXPECT_EQ(TimeStamp::Days(), now / 86'400'000);
  EXPECT_EQ(TimeStamp::GetTimeSpan(1500).count(), 1500);
  // An exact 250 needs a clock that stands still between the two calls.
  EXPECT_EQ(TimeStamp::GetTimeStampOffsetNow(now - 250), 250);
  // One millisecond before the epoch has to round down to the previous day, 23:59:59.999; cutting
  // towards zero would land in 1970.
  const engine::LocalDateTime epoch = TimeStamp::GetDateTime(-1);
  EXPECT_EQ(epoch.year, 1969);
  EXPECT_EQ(epoch.hour, 23);
  EXPECT_EQ(epoch.millisecond, 999);
}
