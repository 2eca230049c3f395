/*
 * Converts floating-point numbers to and from text. For reading, ScanNumber decides how far the
 * number reaches, and only that stretch goes to the C library, whose own grammar is wider. For
 * writing, ShortestDigits tries growing digit counts until the text reads back as the same value,
 * then Shortest picks the shorter of the fixed and scientific layouts. Digits travel between the
 * helpers as a string without a point, plus the decimal exponent of the first digit.
 */
#include "engine/float_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <cstdio>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
  // `word` must be lower case, since only the text's letters are lowered.
  for (; *word; ++word, ++p)
    if (p == last || Lower(*p) != *word) return false;
  return true;
}

struct Scan {
  const char* end = nullptr;  // null: no number
  bool special = false;       // inf or nan
  bool nonzeroDigit = false;  // a decimal with some digit other than 0 (underflow check)
};

Scan ScanNumber(const char* first, const char* last) {
  Scan scan;
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (StartsWithWord(p, last, "inf")) {
    scan.special = true;
    // The longer word is tried too, so "infinity" is taken whole while "infinit" ends after "inf".
    scan.end = StartsWithWord(p, last, "infinity") ? p + 8 : p + 3;
    return scan;
  }
  if (StartsWithWord(p, last, "nan")) {
    scan.special = true;
    p += 3;
    scan.end = p;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last && (IsDigit(*q) || (Lower(*q) >= 'a' && Lower(*q) <= 'z') || *q == '_')) ++q;
      // The bracket counts only when it is closed: "nan(12)" is read whole, "nan(12" ends after
      // "nan".
      if (q != last && *q == ')') scan.end = q + 1;
    }
    return scan;
  }
  int digits = 0;
  for (; p != last && IsDigit(*p); ++p, ++digits) scan.nonzeroDigit |= *p != '0';
  if (p != last && *p == '.') {
    ++p;
    for (; p != last && IsDigit(*p); ++p, ++digits) scan.nonzeroDigit |= *p != '0';
  }
  // A lone "-" or "." has no digits and so is no number; "5." and ".5" both pass.
  if (digits == 0) return scan;
  scan.end = p;
  // An exponent needs at least one digit, otherwise the number ends before the 'e': "1e+" reads as
  // 1 and leaves "e+" unread.
  if (p != last && Lower(*p) == 'e') {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && IsDigit(*q)) {
      while (q != last && IsDigit(*q)) ++q;
      scan.end = q;
    }
  }
  return scan;
}

locale_t CLocale() {
  // Created once and kept for the life of the process. It makes the point the decimal separator
  // whatever locale the program runs in.
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
  return c;
}

float FromText(const char* text, float) { return strtof_l(text, nullptr, CLocale()); }
double FromText(const char* text, double) { return strtod_l(text, nullptr, CLocale()); }

template <class F>
FloatTextResult Parse(const char* first, const char* last, F& value) {
  const Scan scan = ScanNumber(first, last);
  if (!scan.end) return {first, std::errc::invalid_argument};
  const std::string text(first, scan.end);  // strtod wants a terminated text
  // The F{} argument just selects the float or double overload. Parsing a float directly avoids
  // rounding twice by way of double.
  const F result = FromText(text.c_str(), F{});
  // "1e999" becomes infinite and "1e-999" becomes 0 despite its digit 1, so both are out of range.
  // "0e5" has no nonzero digit and is a true zero.
  if (!scan.special && (std::isinf(result) || (result == 0 && scan.nonzeroDigit)))
    return {scan.end, std::errc::result_out_of_range};
  value = result;
  return {scan.end, std::errc{}};
}

bool ReadsBack(const std::string& text, float value) { return strtof_l(text.c_str(), nullptr, CLocale()) == value; }
bool ReadsBack(const std::string& text, double value) { return strtod_l(text.c_str(), nullptr, CLocale()) == value; }

// "d.ddde-x" as printf writes it: the digits (no point) and the exponent of the first one.
void SplitScientific(const char* text, std::string& digits, int& exponent) {
  digits.clear();
  const char* p = text;
  for (; *p && *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  exponent = std::atoi(p + 1);
}

std::string ScientificText(const std::string& digits, int exponent) {
  std::string text(1, digits[0]);
  if (digits.size() > 1) text += '.' + digits.substr(1);
  const int shown = exponent < 0 ? -exponent : exponent;
  text += exponent < 0 ? "e-" : "e+";
  // The exponent has at least two digits: "15" with exponent -7 gives "1.5e-07".
  if (shown < 10) text += '0';
  return text + std::to_string(shown);
}

// The digits with the last one moved by `step` (+1 or -1), carrying; empty when it would
// change the count of digits.
std::string Neighbour(std::string digits, int step) {
  // Works from the last digit: "199" plus 1 carries to "200". "999" plus 1 runs off the front and
  // "100" minus 1 would give "099", so both return empty. The caller can therefore keep its
  // exponent.
  for (size_t i = digits.size(); i-- > 0;) {
    const int d = digits[i] - '0' + step;
    if (d >= 0 && d <= 9) {
      digits[i] = static_cast<char>('0' + d);
      return digits[0] == '0' ? std::string() : digits;
    }
    digits[i] = step > 0 ? '0' : '9';
  }
  return std::string();
}

// Shortest digits that read back: the correctly rounded ones of each length, or (where the
// value's rounding interval is lopsided, at powers of two) a neighbour of them.
template <class F>
void ShortestDigits(F value, std::string& digits, int& exponent) {
  // 9 significant digits for a float and 17 for a double are enough to read any finite value back,
  // so the loop ends with a usable result.
  constexpr int kMaxDigits = sizeof(F) == 4 ? 9 : 17;
  char buffer[64];
  for (int n = 1; n <= kMaxDigits; ++n) {
    std::snprintf(buffer, sizeof buffer, "%.*e", n - 1, static_cast<double>(value));
    SplitScientific(buffer, digits, exponent);
    if (ReadsBack(ScientificText(digits, exponent), value)) break;
    bool found = false;
    for (int step : {1, -1}) {
      const std::string other = Neighbour(digits, step);
      if (!other.empty() && ReadsBack(ScientificText(other, exponent), value)) {
        digits = other;
        found = true;
        break;
      }
    }
    if (found) break;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
}

std::string FixedText(const std::string& digits, int exponent) {
  const int count = static_cast<int>(digits.size());
  // The three cases by example: "15" with exponent -3 gives "0.0015", with exponent 3 "1500", and
  // with exponent 0 "1.5".
  if (exponent < 0) return "0." + std::string(-exponent - 1, '0') + digits;
  if (count <= exponent + 1) return digits + std::string(exponent + 1 - count, '0');
  return digits.substr(0, exponent + 1) + '.' + digits.substr(exponent + 1);
}

template <class F>
std::string Shortest(F value) {
  if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
  const std::string sign = std::signbit(value) ? "-" : "";
  if (std::isinf(value)) return sign + "inf";
  // Zero is settled here, keeping its sign, so ShortestDigits gets only positive finite values.
  if (value == 0) return sign + "0";
  std::string digits;
  int exponent = 0;
  ShortestDigits(std::fabs(value), digits, exponent);
  std::string fixed = FixedText(digits, exponent);
  if (static_cast<int>(digits.size()) < exponent + 1) {
    // Padding zeros count as written digits: the whole number itself is as short and exact.
    char whole[400];
    // For the float 134217728 the shortest digits are "13421773", which padding would turn into
    // 134217730. The exact number is equally long and is written instead.
    std::snprintf(whole, sizeof whole, "%.0f", static_cast<double>(std::fabs(value)));
    if (std::string(whole).size() == fixed.size()) fixed = whole;
  }
  const std::string scientific = ScientificText(digits, exponent);
  // Length decides: 100000 becomes "1e+05" (5 characters against 6), while 10000 ties at 5 and
  // stays fixed.
  return sign + (fixed.size() <= scientific.size() ? fixed : scientific);
}

}  // namespace

std::string ShortestFloatText(float value) { return Shortest(value); }
std::string ShortestFloatText(double value) { return Shortest(value); }

FloatTextResult ParseFloatText(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
FloatTextResult ParseFloatText(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace engine
