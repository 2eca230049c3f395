#pragma once
// The ten-slot table of excluded instance ids the group gray-outs fill when they come up:
// entries past the tenth are not excluded.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/object.h"

class GrayExclusions {
 public:
  template <class T>
  explicit GrayExclusions(const std::vector<T*>& excluded) {
    size_t n = 0;
    for (T* e : excluded) {
      if (n == mIds.size()) break;
      mIds[n++] = e ? e->GetInstanceID() : 0;
    }
  }
  bool Contains(int32_t id) const {
    for (int32_t e : mIds)
      if (e != 0 && e == id) return true;
    return false;
  }

 private:
  std::array<int32_t, 10> mIds{};
};
