#pragma once
// The five-slot record a MessageCenter event carries, copied when passed. Each slot holds any value
// or nothing; the readers convert as the platform's general conversion does and raise
// std::invalid_argument (not convertible) or std::out_of_range (too large for the target).
#include <any>
#include <cstdint>
#include <string>

namespace KivEvents {

struct EventData {
  std::any param0;
  std::any param1;
  std::any param2;
  std::any param3;
  std::any param4;

  void SetData(std::any p0 = {}, std::any p1 = {}, std::any p2 = {}, std::any p3 = {}, std::any p4 = {});
  // 1 to 4 select param1 to param4; every other id selects param0.
  const std::any& GetObject(int id) const;

  // Empty gives "", booleans "True"/"False", numbers their shortest exact text.
  std::string CorventToString(int id) const;
  // Empty gives 0; booleans 1 or 0; fractions round to nearest, ties to even; texts are parsed.
  int32_t CorventToInt(int id) const;
  float CorventToFloat(int id) const;
  // Empty gives false; numbers are true unless 0; texts must read "true" or "false" (any case).
  bool CorventToBool(int id) const;
};

}  // namespace KivEvents
