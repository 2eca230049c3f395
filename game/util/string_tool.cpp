/*
 * Turns numbers into display text: grouped digits, timers, percentages, and short forms with a K,
 * M, B or T suffix. Format picks a fixed style by type, FormatKMBT takes a format string for the
 * decimals, and FormatCountToFit searches for a text within a width. They share a few building
 * blocks: WholeText prints values that are already rounded, GroupThousands adds commas to that
 * text, and ApplyNumericFormat reads a letter-and-digits format. From 1e15 up, both KMBT styles
 * switch to ShortScientific. No state is kept between calls.
 */
#include "game/util/string_tool.h"

#include <fmt/format.h>

#include <cfloat>
#include <cmath>
#include <cstdlib>

namespace KivUtils {
namespace {

// Two digits for 0-9 ("05"), the number as it is otherwise.
std::string PadTwo(int64_t v) { return v <= 9 && v >= 0 ? "0" + std::to_string(v) : std::to_string(v); }

std::string WholeText(double rounded) {
  // "-0" would read oddly on a counter.
  if (rounded == 0) rounded = 0;
  return fmt::format("{:.0f}", rounded);
}

struct Rung {
  double at;
  const char* suffix;
};
// Ordered from largest to smallest. FormatCountToFit walks it backwards and treats index 0 as the
// rung with nothing above it, so new entries must keep this order.
constexpr Rung kRungs[] = {{1e12, "T"}, {1e9, "B"}, {1e6, "M"}, {1e3, "K"}};

}  // namespace

std::string StringTool::GroupThousands(double roundedValue) {
  std::string digits = WholeText(roundedValue);
  const bool negative = !digits.empty() && digits[0] == '-';
  // The sign comes off before counting so that it never takes a digit's place: -123456 becomes
  // "-123,456", not "-,123,456".
  if (negative) digits.erase(0, 1);
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<size_t>(i)];
  }
  return negative ? "-" + out : out;
}

std::string StringTool::ApplyNumericFormat(double value, const std::string& format) {
  // An empty format means two fixed decimals. A digit part that is not a number from 0 to 15 is
  // ignored and leaves two decimals, and letters other than N and E print as fixed.
  char kind = format.empty() ? 'F' : static_cast<char>(std::toupper(static_cast<unsigned char>(format[0])));
  int digits = 2;
  if (format.size() > 1) {
    char* end = nullptr;
    const long d = std::strtol(format.c_str() + 1, &end, 10);
    if (end && *end == '\0' && d >= 0 && d <= 15) digits = static_cast<int>(d);
  }
  switch (kind) {
    case 'N': {
      if (digits == 0) return GroupThousands(std::nearbyint(value));
      // The whole part and the fraction are formatted apart because only the whole part gets
      // commas.
      const double whole = std::trunc(value);
      std::string frac = fmt::format("{:.{}f}", std::fabs(value - whole), digits);  // "0.50"
      double w = whole;
      if (frac[0] == '1') {  // the fraction rounded up to a whole one
        // 1.999 with N2 has the fraction text "1.00", so the whole part moves to 2 and the
        // fraction restarts at "0.00". Negative values move away from zero in the same way.
        w += value < 0 ? -1 : 1;
        frac = fmt::format("{:.{}f}", 0.0, digits);
      }
      std::string head = GroupThousands(w);
      // A whole part of zero has lost its sign in WholeText, so it is put back here: -0.5 reads
      // "-0.50".
      if (value < 0 && w == 0) head = "-" + head;
      return head + frac.substr(1);
    }
    case 'E': {
      // Mantissa with `digits` decimals, a signed exponent of at least three digits: 1.5E+015.
      std::string s = fmt::format("{:.{}E}", value, digits);
      const auto e = s.find('E');
      // Skips the E and the sign, leaving just the exponent digits to pad.
      std::string exp = s.substr(e + 2);
      while (exp.size() < 3) exp.insert(0, "0");
      return s.substr(0, e + 2) + exp;
    }
    default:
      return fmt::format("{:.{}f}", value, digits);
  }
}

std::string StringTool::ShortScientific(double value) {
  // Every match of the pattern "E.*?0" becomes "E": the exponent loses its sign and its first zero
  // (1.5E+015 -> 1.5E15, 2.0E+020 -> 2.0E20). Written out by hand: the pattern is that small.
  const std::string s = ApplyNumericFormat(value, "E1");
  std::string out;
  size_t at = 0;
  for (;;) {
    const size_t e = s.find('E', at);
    const size_t zero = e == std::string::npos ? e : s.find('0', e + 1);
    if (zero == std::string::npos) break;
    // In "1.5E+015" the E is at 3 and the zero at 5, so out becomes "1.5E" and the remaining "15"
    // is added after the loop.
    out += s.substr(at, e - at) + "E";
    at = zero + 1;
  }
  return out + s.substr(at);
}

// Fractions of a second are dropped. 3725 seconds reads "1:02:05" in full and "62:05" otherwise,
// since the short form folds hours into minutes.
std::string StringTool::ParseTimer(float timer, bool isFullTimer) {
  const int64_t h = static_cast<int64_t>(std::floor(timer / 3600.0f));
  const int64_t m = static_cast<int64_t>(std::floor(std::fmod(timer, 3600.0f) / 60.0f));
  const int64_t s = static_cast<int64_t>(std::floor(std::fmod(timer, 60.0f)));
  if (isFullTimer) return std::to_string(h) + ":" + PadTwo(m) + ":" + PadTwo(s);
  const int64_t minutes = h * 60 + m;
  return (minutes < 10 && minutes >= 0 ? "0" + std::to_string(minutes) : std::to_string(minutes)) + ":" + PadTwo(s);
}

std::string StringTool::Format(float value, VALUE_TYPE type, bool showSymbol) {
  std::string s;
  switch (type) {
    case VALUE_TYPE::INTEGER: s = WholeText(std::nearbyint(value)); break;
    case VALUE_TYPE::FIXED_2: s = fmt::format("{:.2f}", value); break;
    case VALUE_TYPE::TIMER: s = ParseTimer(value, false); break;
    case VALUE_TYPE::TIMER_FULL: s = ParseTimer(value, true); break;
    case VALUE_TYPE::PERCENTAGE: s = WholeText(std::nearbyint(value * 100.0f)) + "%"; break;
    case VALUE_TYPE::KMBT_FIXED2:
      if (value >= FLT_MAX) {
        s = "MAX";
      } else if (value >= 1e15f) {
        s = ShortScientific(value);
      } else if (value >= 1e12f) {
        s = fmt::format("{:.2f}T", value / 1e12f);
      } else if (value >= 1e9f) {
        s = fmt::format("{:.2f}B", value / 1e9f);
      } else if (value >= 1e6f) {
        s = fmt::format("{:.2f}M", value / 1e6f);
      } else if (value >= 9999.0f) {
        s = fmt::format("{:.2f}K", value / 1e3f);
      } else {
        s = WholeText(std::nearbyint(value));
      }
      break;
    case VALUE_TYPE::THOUSAND_SEPARATOR: s = GroupThousands(std::nearbyint(value)); break;
    case VALUE_TYPE::FIXED_1: s = fmt::format("{:.1f}", value); break;
    // Returns before the sign step, so an unknown type gives an empty text even with showSymbol.
    default: return {};
  }
  // Zero gets a plus here, whereas FormatKMBT adds one only above zero.
  if (showSymbol && value >= 0) s = "+" + s;
  return s;
}

std::string StringTool::FormatKMBT(double _value, const std::string& format, bool showSymbol) {
  // Thresholds use the absolute value but the signed value is formatted, so -2500000 with "F2"
  // reads "-2.50M".
  const double a = std::fabs(_value);
  std::string s;
  if (a >= DBL_MAX) {
    s = "MAX";
  } else if (a >= 1e15) {
    s = ShortScientific(_value);
  } else if (a >= 1e12) {
    s = ApplyNumericFormat(_value / 1e12, format) + "T";
  } else if (a >= 1e9) {
    s = ApplyNumericFormat(_value / 1e9, format) + "B";
  } else if (a >= 1e6) {
    s = ApplyNumericFormat(_value / 1e6, format) + "M";
  } else if (a >= 9999) {
    s = ApplyNumericFormat(_value / 1e3, format) + "K";
  } else {
    s = WholeText(std::nearbyint(_value));
  }
  if (showSymbol && _value > 0) s = "+" + s;
  return s;
}

std::string StringTool::GetRankStringSuffix(int rank) {
  if (rank <= 1) return "st";
  if (rank == 2) return "nd";
  if (rank == 3) return "rd";
  return "th";
}

// maxChars counts the sign, point and suffix too. Smaller suffixes and more decimals are tried
// first, so the first text that fits keeps the most detail: 1234567 in 4 characters skips K, finds
// "1.23M" too long and returns "1.2M".
std::string StringTool::FormatCountToFit(int64_t value, int maxChars) {
  std::string digits = std::to_string(value);
  if (static_cast<int>(digits.size()) <= maxChars) return digits;
  const double v = static_cast<double>(value);
  const double a = std::fabs(v);
  std::string best;
  bool roundedUp = false;  // the smaller suffix rounded to 1000 of itself
  for (size_t r = std::size(kRungs); r-- > 0;) {  // K first, then larger suffixes
    const Rung& rung = kRungs[r];
    // A value below the rung ends the search, unless rounding on the previous rung reached 1000
    // and the value has to be shown here.
    if (a < rung.at && !roundedUp) break;
    roundedUp = false;
    const bool last = r == 0;
    for (int decimals = 2; decimals >= 0; --decimals) {
      double shown = v / rung.at;
      const double scale = std::pow(10.0, decimals);
      shown = std::nearbyint(shown * scale) / scale;
      // The test follows the rounding because fewer decimals can push a value over: 999960 is
      // 999.96K with two decimals but reaches 1000 with one. The top rung has no larger suffix, so
      // it may show 1000 or more.
      if (!last && std::fabs(shown) >= 1000) {  // 999999 is 1M, not 1000K
        roundedUp = true;
        break;
      }
      std::string s = fmt::format("{:.{}f}", shown, decimals);
      // Trailing zeros say nothing: 1.50M reads 1.5M, 2.00B reads 2B.
      if (decimals > 0) {
        while (s.back() == '0') s.pop_back();
        // The point is left over when all decimals were zeros. With no decimals this block is
        // skipped, so 100K keeps its zeros.
        if (s.back() == '.') s.pop_back();
      }
      s += rung.suffix;
      best = s;
      if (static_cast<int>(s.size()) <= maxChars) return s;
    }
  }
  // When nothing fits, the result is longer than maxChars: the last short form tried, or the full
  // digits when the value is below the first rung, such as 123 in 2 characters.
  return best.empty() ? digits : best;
}

}  // namespace KivUtils
