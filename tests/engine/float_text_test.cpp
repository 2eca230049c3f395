// Floating-point text reading: the same answers, bit for bit, as the C++ library's from_chars
// (the web build has none, so both platforms read through ParseFloatText).
#include "engine/float_text.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace engine {
namespace {

template <class F>
void ExpectSameAsFromChars(const std::string& text) {
  F ours = F(-7.25), theirs = F(-7.25);
  const char* first = text.data();
  const char* last = first + text.size();
  const FloatTextResult a = ParseFloatText(first, last, ours);
  const std::from_chars_result b = std::from_chars(first, last, theirs, std::chars_format::general);
  EXPECT_EQ(a.ptr - first, b.ptr - first) << "read length of \"" << text << '"';
  EXPECT_EQ(a.ec, b.ec) << "error of \"" << text << '"';
  if (std::isnan(theirs)) {
    EXPECT_TRUE(std::isnan(ours)) << text;
  } else {
    EXPECT_EQ(std::memcmp(&ours, &theirs, sizeof(F)), 0) << text << ": " << ours << " vs " << theirs;
  }
}

template <class F>
void ExpectAll(std::initializer_list<const char*> texts) {
  for (const char* t : texts) ExpectSameAsFromChars<F>(t);
}

TEST(ParseFloatText, EdgeCasesMatchFromChars) {
  const auto texts = {
      // plain and partial numbers (the rest of the text is left unread)
      "0", "-0", "1", "1.", ".5", "-.5", "1.5x", "1e", "1e+", "1e-", "1e5", "1E+05", "2.5e-3", "12,5", "007",
      // what from_chars refuses outright
      "", "-", ".", "+1", " 1", "\t2", "e5", "--1", "abc",
      // hexadecimal is not read as such: "0x10" reads the 0
      "0x10", "0X1p3",
      // infinities and not-a-numbers
      "inf", "-inf", "INF", "Infinity", "infinit", "infinityx", "nan", "NaN", "-nan", "nan(12)", "nan(", "nan(a_1)",
      // rounding, limits, overflow and underflow
      "0.1", "0.3", "3.4028235e38", "3.4028236e38", "1e39", "1e-38", "1e-40", "1e-45", "7e-46", "7.1e-46", "1e-50",
      "0e999", "0.000e-999", "1e308", "1.7976931348623157e308", "1.7976931348623159e308", "1e309", "1e-310",
      "2.4703282292062328e-324", "2.4703282292062327e-324", "1e-330",
      // tie-breaking on long digit strings
      "16777217", "16777219", "9007199254740993", "1.00000005960464477539062500000000001",
      "0.1000000000000000055511151231257827021181583404541015625"};
  ExpectAll<float>(texts);
  ExpectAll<double>(texts);
}

template <class F>
void ExpectShortestAsToChars(F value) {
  char buffer[64];
  const std::string theirs(buffer, std::to_chars(buffer, buffer + sizeof buffer, value).ptr);
  EXPECT_EQ(ShortestFloatText(value), theirs);
}

TEST(ShortestFloatText, MatchesToChars) {
  for (double d : {0.0, -0.0, 1.0, -1.0, 0.1, 0.3, 100.0, 1e15, 1e16, 1e17, 1e20, 1e21, 123456789.0, 1.5e-7, 1e-5,
                   0.0001, 0.001, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 9007199254740993.0,
                   std::numeric_limits<double>::infinity(), -std::numeric_limits<double>::infinity(), 0.5, 1.25,
                   3.4028234663852886e38, 1.1754943508222875e-38, 1.401298464324817e-45, 8388608.0, 16777216.0}) {
    ExpectShortestAsToChars(d);
    ExpectShortestAsToChars(static_cast<float>(d));
  }
  EXPECT_EQ(ShortestFloatText(std::nanf("")), "nan");
  // every power of two, where the rounding interval is lopsided
  for (int e = -149; e < 128; ++e) ExpectShortestAsToChars(std::ldexp(1.0f, e));
  for (int e = -1074; e < 1024; e += 3) ExpectShortestAsToChars(std::ldexp(1.0, e));
  std::mt19937_64 random(7);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    const uint32_t fbits = static_cast<uint32_t>(bits >> 7);
    float f;
    double d;
    std::memcpy(&f, &fbits, sizeof f);
    std::memcpy(&d, &bits, sizeof d);
    if (!std::isnan(f)) ExpectShortestAsToChars(f);
    if (!std::isnan(d)) ExpectShortestAsToChars(d);
    // numbers as the tables hold them: a few decimals
    ExpectShortestAsToChars(static_cast<float>(static_cast<int>(bits % 100000)) / 100.0f);
  }
}

TEST(ParseFloatText, ShortestTextsOfRandomValuesReadBack) {
  std::mt19937_64 random(20270103);
  for (int i = 0; i < 20000; ++i) {
    const uint64_t bits = random();
    float f;
    const uint32_t fbits = static_cast<uint32_t>(bits);
    std::memcpy(&f, &fbits, sizeof f);
    double d;
    std::memcpy(&d, &bits, sizeof d);
    char buffer[64];
    ExpectSameAsFromChars<float>(std::string(buffer, std::to_chars(buffer, buffer + 64, f).ptr));
    ExpectSameAsFromChars<double>(std::string(buffer, std::to_chars(buffer, buffer + 64, d).ptr));
    // fixed notation with many digits, and rounding between neighbours
    ExpectSameAsFromChars<float>(std::to_string(f));
    const int n = std::snprintf(buffer, sizeof buffer, "%.12e", d);
    ExpectSameAsFromChars<double>(std::string(buffer, n));
  }
}

}  // namespace
}  // namespace engine
