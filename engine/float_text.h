#pragma once
// Floating-point numbers to and from text the same way on every platform. Reading answers as
// std::from_chars does with chars_format::general, writing as the shortest std::to_chars (the
// GCC 12 library's behaviour, which the tests pin bit for bit). Both are built on the C library
// under the "C" locale, so they also serve where the C++ library has no floating-point
// from_chars or to_chars (the WebAssembly toolchain's libc++).
#include <string>
#include <system_error>

namespace engine {

struct FloatTextResult {
  const char* ptr;  // one past the number read; `first` when there is none
  std::errc ec;     // invalid_argument: no number; result_out_of_range: too large or too small
};

// Reads the longest number at the start of [first, last): an optional '-' (no '+', no blanks,
// no hexadecimal), digits with an optional point and exponent, or inf, infinity, nan, nan(...)
// in any case. `value` is written only on success; a number that overflows, or underflows to
// zero, leaves it as it was (subnormal results are fine).
FloatTextResult ParseFloatText(const char* first, const char* last, float& value);
FloatTextResult ParseFloatText(const char* first, const char* last, double& value);

// The shortest text that reads back as the same value, in fixed or scientific notation,
// whichever is shorter (fixed on a tie): 0.1, 100, 1e+20, 1.5e-07, -0, inf, nan.
std::string ShortestFloatText(float value);
std::string ShortestFloatText(double value);

}  // namespace engine
