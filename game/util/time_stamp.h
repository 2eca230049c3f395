#pragma once
// Millisecond time stamps counted from 1970-01-01 00:00 on the local wall clock (no time zone is
// applied to the epoch, so a stamp reads as the local date and time it was taken at).
#include <chrono>
#include <cstdint>

#include "engine/clock.h"

namespace KivUtils {

class TimeStamp {
 public:
  using Duration = std::chrono::milliseconds;

  // Milliseconds from the epoch to the local date and time now.
  static int64_t Now();
  // Whole days from the epoch to now (local).
  static int64_t Days();
  static Duration GetTimeSpan(int64_t timeStampMS);
  // The epoch plus `timeStampMS`, as a local calendar date and time.
  static engine::LocalDateTime GetDateTime(int64_t timeStampMS);
  static int64_t GetTimeStampOffsetNow(int64_t timeStamp);
};

}  // namespace KivUtils
