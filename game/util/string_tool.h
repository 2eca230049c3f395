#pragma once
// Display texts of numbers: integers, fixed decimals, percentages, clock times, large sums with
// K/M/B/T suffixes, thousands separators and English rank suffixes. Halves round to even.
#include <cstdint>
#include <string>

namespace KivUtils {

class StringTool {
 public:
  enum class VALUE_TYPE {
    INTEGER = 0,
    FIXED_2 = 1,
    TIMER = 2,
    TIMER_FULL = 3,
    PERCENTAGE = 4,
    KMBT_FIXED2 = 5,
    THOUSAND_SEPARATOR = 6,
    FIXED_1 = 7,
    CUSTOMER = 8,
  };

  // The text of `value` in a style; "+" in front of values of 0 and more when showSymbol.
  static std::string Format(float value, VALUE_TYPE type, bool showSymbol = false);
  // The K/M/B/T ladder on a double, the suffix forms written with a numeric format ("F1", "F2",
  // "N0", "E1"; an unknown format reads as "F2").
  static std::string FormatKMBT(double _value, const std::string& format = "F2", bool showSymbol = false);
  // Seconds as "62:05" (total minutes) or, full, "1:02:05".
  static std::string ParseTimer(float timer, bool isFullTimer);
  // "st", "nd", "rd", "th".
  static std::string GetRankStringSuffix(int rank);

  // A count for a box that holds `maxChars` characters: its digits when they fit, else the
  // shortest K/M/B/T form with up to two decimals that fits (a rounding that reaches 1000 moves up
  // a suffix: 999999 reads 1M, never 1000.0K).
  static std::string FormatCountToFit(int64_t value, int maxChars);
  // A numeric format ("F2", "N0", "E1") applied to a double; halves round to even.
  static std::string ApplyNumericFormat(double value, const std::string& format);
  // Scientific "E1" text shortened as the ladder shows it: 1.5E+015 reads 1.5E15.
  static std::string ShortScientific(double value);
  // Digits of a whole number grouped by "," ("1,234,567").
  static std::string GroupThousands(double roundedValue);
};

}  // namespace KivUtils
