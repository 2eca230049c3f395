#include "engine/float_text.h"

#include <locale.h>
#include <stdlib.h>

#include <cmath>
#include <string>

namespace engine {
namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

// Whether [p, last) starts with `word`, in any case.
bool StartsWithWord(const char* p, const char* last, const char* word) {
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
  if (digits == 0) return scan;
  scan.end = p;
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
  const F result = FromText(text.c_str(), F{});
  if (!scan.special && (std::isinf(result) || (result == 0 && scan.nonzeroDigit)))
    return {scan.end, std::errc::result_out_of_range};
  value = result;
  return {scan.end, std::errc{}};
}

}  // namespace

FloatTextResult ParseFloatText(const char* first, const char* last, float& value) {
  return Parse(first, last, value);
}
FloatTextResult ParseFloatText(const char* first, const char* last, double& value) {
  return Parse(first, last, value);
}

}  // namespace engine
