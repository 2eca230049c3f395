#pragma once
// Anything whose picture is chosen by a number: its only member is the index property.
#include <cstdint>

class IUIIndex {
 public:
  virtual ~IUIIndex() = default;
  virtual int32_t index() const = 0;
  virtual void SetIndex(int32_t value) = 0;
};
