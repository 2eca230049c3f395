/*
 * Converts the five std::any slots of an event to text, int, float or bool on request. Each
 * conversion fetches its slot, has Classify reduce the held type to one of a few alternatives, and
 * then picks its rule by that alternative. An empty slot gives "", 0 or false, while text is
 * parsed strictly. Failures are exceptions: invalid_argument for an unsupported type or malformed
 * text, out_of_range for a number that does not fit.
 */
#include "game/events/event_data.h"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "engine/float_text.h"
#include "engine/math.h"

namespace KivEvents {
namespace {

// A slot's value sorted into what the conversions know.
using Value = std::variant<std::monostate, bool, int64_t, uint64_t, float, double, std::string>;

// The pointer form of any_cast gives null on a type mismatch instead of throwing, so types can be
// tried in turn. A match is widened to 64 bits by its signedness.
template <class T>
bool TryInteger(const std::any& a, Value& out) {
  const T* p = std::any_cast<T>(&a);
  if (!p) return false;
  if constexpr (std::is_signed_v<T>) out = static_cast<int64_t>(*p);
  else out = static_cast<uint64_t>(*p);
  return true;
}
// The fold stops at the first match. any_cast wants the exact type, so long and long long must
// both be listed even where they have the same size.
template <class... T>
bool TryIntegers(const std::any& a, Value& out) {
  return (TryInteger<T>(a, out) || ...);
}

// String literals arrive as const char*. Types outside the list, such as enums or a plain char*,
// throw.
Value Classify(const std::any& a) {
  Value v;
  if (!a.has_value()) return v;
  if (a.type() == typeid(bool)) return std::any_cast<bool>(a);
  if (a.type() == typeid(float)) return std::any_cast<float>(a);
  if (a.type() == typeid(double)) return std::any_cast<double>(a);
  if (a.type() == typeid(std::string)) return std::any_cast<std::string>(a);
  if (a.type() == typeid(const char*)) return std::string(std::any_cast<const char*>(a));
  if (a.type() == typeid(std::string_view)) return std::string(std::any_cast<std::string_view>(a));
  if (TryIntegers<signed char, unsigned char, char, short, unsigned short, int, unsigned, long, unsigned long,
                 long long, unsigned long long>(a, v))
    return v;
  throw std::invalid_argument(std::string("EventData: a value of type ") + a.type().name() + " cannot be converted");
}

// Returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  // isspace is undefined for negative values, hence the cast for bytes from 0x80 up.
  auto space = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!s.empty() && space(s.front())) s.remove_prefix(1);
  while (!s.empty() && space(s.back())) s.remove_suffix(1);
  return s;
}

[[noreturn]] void BadFormat(std::string_view text) {
  throw std::invalid_argument("EventData: \"" + std::string(text) + "\" is not in a correct format");
}
[[noreturn]] void TooLarge(const char* target) {
  throw std::out_of_range(std::string("EventData: value was either too large or too small for ") + target);
}

// The whole trimmed text must be a number: "12abc" and blank text are refused.
template <class N>
N Parse(std::string_view text) {
  std::string_view s = Trim(text);
  // from_chars takes no leading plus, so one is dropped: "+5" gives 5. "+-5" keeps its plus and is
  // refused rather than read as -5.
  if (!s.empty() && s.front() == '+' && s.size() > 1 && s[1] != '-') s.remove_prefix(1);
  N value{};
  const char* end = nullptr;
  std::errc ec{};
  if constexpr (std::is_floating_point_v<N>) {
    const auto result = engine::ParseFloatText(s.data(), s.data() + s.size(), value);
    end = result.ptr;
    ec = result.ec;
  } else {
    const auto result = std::from_chars(s.data(), s.data() + s.size(), value);
    end = result.ptr;
    ec = result.ec;
  }
  // A range error passes this test so that it can be reported as such below: "99999999999" is too
  // large, but "99999999999x" is badly formed because parsing ends before the x.
  if (s.empty() || end != s.data() + s.size() || (ec != std::errc() && ec != std::errc::result_out_of_range))
    BadFormat(text);
  if (ec == std::errc::result_out_of_range) TooLarge(std::is_integral_v<N> ? "an Int32" : "a Single");
  return value;
}

// long double takes both signed and unsigned 64-bit values. Where it is no wider than double,
// rounding only touches values far outside the int32 range, so the test still holds.
int32_t FromInteger(long double v) {
  if (v < std::numeric_limits<int32_t>::min() || v > std::numeric_limits<int32_t>::max()) TooLarge("an Int32");
  return static_cast<int32_t>(v);
}

// Takes double because a float cannot hold these half-way bounds; 2147483647.5 would become
// 2147483648.
int32_t FromFraction(double v) {
  // The rounded value must fit: NaN and anything from 2147483647.5 up does not.
  if (!(v > -2147483648.5 && v < 2147483647.5)) TooLarge("an Int32");
  return engine::Mathf::RoundToInt(v);
}

}  // namespace

// Replaces all five slots at once, so nothing from an earlier event remains beside the new values.
void EventData::SetData(std::any p0, std::any p1, std::any p2, std::any p3, std::any p4) {
  param0 = std::move(p0);
  param1 = std::move(p1);
  param2 = std::move(p2);
  param3 = std::move(p3);
  param4 = std::move(p4);
}

// An id outside 1 to 4, negative ones included, means param0. The reference is to the slot itself,
// so a later SetData shows through it.
const std::any& EventData::GetObject(int id) const {
  switch (id) {
    case 1: return param1;
    case 2: return param2;
    case 3: return param3;
    case 4: return param4;
    default: return param0;
  }
}

std::string EventData::CorventToString(int id) const {
  Value v = Classify(GetObject(id));
  if (std::holds_alternative<std::monostate>(v)) return "";
  // Must come before the visit, where bool also counts as arithmetic and would print as "true".
  if (auto* b = std::get_if<bool>(&v)) return *b ? "True" : "False";
  if (auto* s = std::get_if<std::string>(&v)) return *s;
  return std::visit([](const auto& n) -> std::string {
    // Characters were widened to integers by Classify, so 'A' prints as 65. The other branch lets
    // the lambda compile for the alternatives handled above.
    if constexpr (std::is_arithmetic_v<std::decay_t<decltype(n)>>) return fmt::format("{}", n);
    else return "";
  }, v);
}

// Fractions are accepted as numbers but not as text: a double 2.7 goes to RoundToInt, while "2.7"
// is refused because integer parsing stops at the point.
int32_t EventData::CorventToInt(int id) const {
  Value v = Classify(GetObject(id));
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1 : 0;
  if (auto* i = std::get_if<int64_t>(&v)) return FromInteger(static_cast<long double>(*i));
  if (auto* u = std::get_if<uint64_t>(&v)) return FromInteger(static_cast<long double>(*u));
  if (auto* f = std::get_if<float>(&v)) return FromFraction(*f);
  if (auto* d = std::get_if<double>(&v)) return FromFraction(*d);
  if (auto* s = std::get_if<std::string>(&v)) return Parse<int32_t>(*s);
  return 0;
}

float EventData::CorventToFloat(int id) const {
  Value v = Classify(GetObject(id));
  if (auto* b = std::get_if<bool>(&v)) return *b ? 1.0f : 0.0f;
  // Large integers lose precision without an error: 16777217 becomes 16777216.
  if (auto* i = std::get_if<int64_t>(&v)) return static_cast<float>(*i);
  if (auto* u = std::get_if<uint64_t>(&v)) return static_cast<float>(*u);
  if (auto* f = std::get_if<float>(&v)) return *f;
  if (auto* d = std::get_if<double>(&v)) return static_cast<float>(*d);
  if (auto* s = std::get_if<std::string>(&v)) return Parse<float>(*s);
  return 0.0f;
}

// Numbers are true unless zero, but text must be one of two words, whatever its case or outer
// blanks: the integer 1 is true, while "1" throws.
bool EventData::CorventToBool(int id) const {
  Value v = Classify(GetObject(id));
  if (auto* b = std::get_if<bool>(&v)) return *b;
  if (auto* i = std::get_if<int64_t>(&v)) return *i != 0;
  if (auto* u = std::get_if<uint64_t>(&v)) return *u != 0;
  if (auto* f = std::get_if<float>(&v)) return *f != 0.0f;
  if (auto* d = std::get_if<double>(&v)) return *d != 0.0;
  if (auto* s = std::get_if<std::string>(&v)) {
    std::string word(Trim(*s));
    std::transform(word.begin(), word.end(), word.begin(), [](unsigned char c) { return std::tolower(c); });
    if (word == "true") return true;
    if (word == "false") return false;
    // Does not return, so unknown words never reach the false meant for an empty slot.
    BadFormat(*s);
  }
  return false;
}

}  // namespace KivEvents
