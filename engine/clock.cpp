/*
 * Gives the current time as UTC ticks, from the system clock or from a virtual one that moves only
 * when told to, and turns ticks into local time. The local time and midnight start from UtcTicks,
 * so switching to the virtual clock changes them too. Local ticks are a wall-clock reading packed
 * into the same kind of count, so they must not be mixed with UTC ticks. The ISO parser shares the
 * calendar arithmetic but reads no clock.
 */
#include "engine/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace engine {
namespace {
struct VirtualState {
  bool active = false;
  int64_t utcTicks = 0;
  double fraction = 0.0;  // sub-tick remainder of fractional advances
};
VirtualState& Virtual() {
  static VirtualState state;
  return state;
}

int64_t RealUtcTicks() {
  using namespace std::chrono;
  auto since = duration_cast<nanoseconds>(system_clock::now().time_since_epoch()).count();
  // Ticks are 100 ns, so nanoseconds divide by 100.
  return since / 100 + Clock::kUnixEpochTicks;
}

// Rounds down where plain division rounds toward zero: -1 over 10 gives -1, not 0. Times before
// 1970 need this.
int64_t FloorDiv(int64_t a, int64_t b) {
  int64_t q = a / b;
  if ((a % b != 0) && ((a < 0) != (b < 0))) --q;
  return q;
}

// Days since 1970-01-01 of a civil date (proleptic Gregorian).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
  // Years are counted from March, so the leap day comes last and month lengths follow one formula.
  // 1970-01-01 becomes year 1969, day 306: era 4, year 369 of it, and 584388 + 135080 - 719468 =
  // 0.
  y -= m <= 2;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const unsigned yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

std::tm LocalTm(int64_t utcTicks, int64_t* subSecondTicks) {
  int64_t unixSeconds = FloorDiv(utcTicks - Clock::kUnixEpochTicks, Clock::kTicksPerSecond);
  // Floored seconds keep this remainder from 0 up to one second, before 1970 too.
  if (subSecondTicks)
    *subSecondTicks = (utcTicks - Clock::kUnixEpochTicks) - unixSeconds * Clock::kTicksPerSecond;
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

// Reads the fields as if they were UTC, so the zone's offset ends up in the ticks: 12:00 UTC in a
// zone two hours ahead gives ticks that read 14:00.
int64_t WallTicks(const std::tm& tm) {
  int64_t days = DaysFromCivil(tm.tm_year + 1900, static_cast<unsigned>(tm.tm_mon + 1),
                               static_cast<unsigned>(tm.tm_mday));
  int64_t seconds = days * 86400 + tm.tm_hour * 3600 + tm.tm_min * 60 + tm.tm_sec;
  return seconds * Clock::kTicksPerSecond + Clock::kUnixEpochTicks;
}
}  // namespace

int64_t Clock::UtcTicks() { return Virtual().active ? Virtual().utcTicks : RealUtcTicks(); }

int64_t Clock::UtcToLocalTicks(int64_t utcTicks) {
  int64_t sub = 0;
  std::tm tm = LocalTm(utcTicks, &sub);
  return WallTicks(tm) + sub;
}

int64_t Clock::LocalTicks() { return UtcToLocalTicks(UtcTicks()); }

LocalDateTime Clock::LocalDateTimeOf(int64_t utcTicks) {
  int64_t sub = 0;
  std::tm tm = LocalTm(utcTicks, &sub);
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec,
          static_cast<int>(sub / 10'000)};
}

LocalDateTime Clock::LocalNow() { return LocalDateTimeOf(UtcTicks()); }

// 0 is today's midnight, 1 tomorrow's, -1 yesterday's. Counting calendar days keeps it right
// across clock changes; the result is in local ticks.
int64_t Clock::LocalMidnightTicks(int days) {
  LocalDateTime now = LocalNow();
  int64_t d = DaysFromCivil(now.year, static_cast<unsigned>(now.month), static_cast<unsigned>(now.day));
  return (d + days) * kTicksPerDay + kUnixEpochTicks;
}

void Clock::UseVirtual(int64_t utcTicks) {
  Virtual().active = true;
  Virtual().utcTicks = utcTicks;
  Virtual().fraction = 0.0;
}
void Clock::SetVirtual(int64_t utcTicks) { UseVirtual(utcTicks); }
void Clock::AdvanceVirtual(int64_t ticks) { Virtual().utcTicks += ticks; }
void Clock::AdvanceVirtualSeconds(double seconds) {
  // The part below one tick is carried, so small steps add up: 1/60 s is 166,666.67 ticks, and the
  // first step adds 166,666, the second 166,667.
  double exact = seconds * static_cast<double>(kTicksPerSecond) + Virtual().fraction;
  double whole = std::floor(exact);
  Virtual().fraction = exact - whole;
  Virtual().utcTicks += static_cast<int64_t>(whole);
}
void Clock::UseReal() { Virtual() = VirtualState{}; }
bool Clock::IsVirtual() { return Virtual().active; }

namespace {
// Exactly `count` digits at `pos`; advances past them.
bool Digits(const std::string& text, size_t& pos, int count, int& out) {
  if (pos + static_cast<size_t>(count) > text.size()) return false;
  out = 0;
  for (int i = 0; i < count; ++i) {
    const char c = text[pos + static_cast<size_t>(i)];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  pos += static_cast<size_t>(count);
  return true;
}
bool Expect(const std::string& text, size_t& pos, char c) {
  if (pos >= text.size() || text[pos] != c) return false;
  ++pos;
  return true;
}
int DaysInMonth(int year, int month) {
  static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  return month == 2 && leap ? 29 : days[month - 1];
}
}  // namespace

// Strict: four-digit year, two-digit fields, real calendar dates, 00:00:00 to 23:59:59 (a leap second
// :60 is taken), offsets up to +-14:00.
std::optional<int64_t> Clock::ParseIsoUtcTicks(const std::string& text) {
  int y, mo, d, h = 0, mi = 0, s = 0;
  size_t pos = 0;
  if (!Digits(text, pos, 4, y) || !Expect(text, pos, '-') || !Digits(text, pos, 2, mo) || !Expect(text, pos, '-') ||
      !Digits(text, pos, 2, d))
    return std::nullopt;
  // The month is checked before DaysInMonth uses it as an index.
  if (y < 1601 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return std::nullopt;
  int64_t fracTicks = 0;
  if (pos < text.size() && (text[pos] == 'T' || text[pos] == ' ')) {
    ++pos;
    if (!Digits(text, pos, 2, h) || !Expect(text, pos, ':') || !Digits(text, pos, 2, mi) || !Expect(text, pos, ':') ||
        !Digits(text, pos, 2, s))
      return std::nullopt;
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      const size_t first = pos;
      // ".25" gives 2 * 1,000,000 + 5 * 100,000 = 2,500,000 ticks. After seven digits the scale is
      // 0, so further ones are accepted but add nothing.
      int64_t scale = kTicksPerSecond / 10;
      while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
        fracTicks += (text[pos] - '0') * scale;
        scale /= 10;
        ++pos;
      }
      if (pos == first) return std::nullopt;
    }
  }
  if (h > 23 || mi > 59 || s > 60) return std::nullopt;
  int64_t offsetSeconds = 0;
  // No offset means UTC.
  if (pos < text.size()) {
    if (text[pos] == 'Z') {
      ++pos;
    } else if (text[pos] == '+' || text[pos] == '-') {
      const bool east = text[pos] == '+';
      ++pos;
      int oh = 0, om = 0;
      if (!Digits(text, pos, 2, oh) || !Expect(text, pos, ':') || !Digits(text, pos, 2, om)) return std::nullopt;
      if (om > 59 || oh * 60 + om > 14 * 60) return std::nullopt;
      offsetSeconds = (oh * 3600 + om * 60) * (east ? 1 : -1);
    } else {
      return std::nullopt;
    }
    if (pos != text.size()) return std::nullopt;
  }
  int64_t days = DaysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d));
  // 12:00+02:00 is 10:00 UTC, so the offset is subtracted. A second of 60 runs on into the next
  // minute.
  int64_t seconds = days * 86400 + h * 3600 + mi * 60 + s - offsetSeconds;
  return seconds * kTicksPerSecond + fracTicks + kUnixEpochTicks;
}

}  // namespace engine
