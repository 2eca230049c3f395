#pragma once
// Reading floating-point numbers from text the same way on every platform. It answers as
// std::from_chars does with chars_format::general (the GCC 12 library's behaviour, which the
// tests pin bit for bit), built on strtod under the "C" locale, so it also serves where the C++
// library has no floating-point from_chars (the WebAssembly toolchain's libc++).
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

}  // namespace engine
