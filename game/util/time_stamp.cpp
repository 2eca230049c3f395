/*
 * Turns the engine's local clock into whole milliseconds since 1970, and such stamps back into
 * days or a calendar date. Now reads the clock; Days and GetTimeStampOffsetNow build on it.
 * Nothing is kept between calls. Divisions that may meet a negative stamp go through FloorDiv,
 * which leaves a remainder of 0 or more.
 */
#include "game/util/time_stamp.h"

namespace KivUtils {
namespace {
constexpr int64_t kTicksPerMs = 10'000;
constexpr int64_t kMsPerDay = 86'400'000;

// Floor division, so stamps before the epoch fall on the day before it.
int64_t FloorDiv(int64_t a, int64_t b) { return a / b - ((a % b != 0) && ((a < 0) != (b < 0))); }
}  // namespace

int64_t TimeStamp::Now() {
  const int64_t ticks = engine::Clock::LocalTicks() - engine::Clock::kUnixEpochTicks;
  // Ticks to milliseconds, halves to even.
  const int64_t q = FloorDiv(ticks, kTicksPerMs);
  const int64_t r = ticks - q * kTicksPerMs;
  // 15000 ticks give q 1 and r 5000, and the odd q rounds up to 2; 25000 ticks stay at 2.
  if (r * 2 > kTicksPerMs || (r * 2 == kTicksPerMs && (q % 2 != 0))) return q + 1;
  return q;
}

int64_t TimeStamp::Days() { return FloorDiv(Now(), kMsPerDay); }

TimeStamp::Duration TimeStamp::GetTimeSpan(int64_t timeStampMS) { return Duration(timeStampMS); }

engine::LocalDateTime TimeStamp::GetDateTime(int64_t timeStampMS) {
  const int64_t days = FloorDiv(timeStampMS, kMsPerDay);
  // Stamp -1 gives day -1 and 86399999 ms, which reads 1969-12-31 23:59:59.999.
  int64_t ms = timeStampMS - days * kMsPerDay;
  // Civil date from days since 1970-01-01 (Howard Hinnant's algorithm).
  const int64_t z = days + 719468;
  const int64_t era = FloorDiv(z, 146097);
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  const int64_t d = doy - (153 * mp + 2) / 5 + 1;
  const int64_t m = mp < 10 ? mp + 3 : mp - 9;
  // The computed year starts in March, so January and February belong to the next calendar year.
  const int64_t y = yoe + era * 400 + (m <= 2);
  engine::LocalDateTime out{};
  out.year = static_cast<int>(y);
  out.month = static_cast<int>(m);
  out.day = static_cast<int>(d);
  out.hour = static_cast<int>(ms / 3'600'000);
  ms %= 3'600'000;
  out.minute = static_cast<int>(ms / 60'000);
  ms %= 60'000;
  out.second = static_cast<int>(ms / 1000);
  out.millisecond = static_cast<int>(ms % 1000);
  return out;
}

int64_t TimeStamp::GetTimeStampOffsetNow(int64_t timeStamp) { return Now() - timeStamp; }

}  // namespace KivUtils
