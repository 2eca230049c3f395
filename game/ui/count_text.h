#pragma once
// Counts (coins, prices) on a label: all the digits when they fit the label's box, else the
// shortest K/M/B/T form that does (16777249 reads 16.78M in a narrow box).
#include <cstdint>
#include <string>

namespace engine {
class Text;
}

class CountText {
 public:
  CountText() = delete;
  // Writes the fitting text of `value` (after `prefix`, such as a price's "X") to the label and
  // returns it.
  static std::string Set(engine::Text* text, int64_t value, const std::string& prefix = {});
};
