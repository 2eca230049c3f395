#pragma once
// Pins the process's time zone for a test and puts the old one back after. ctest runs every test
// with TZ=Asia/Shanghai; tests whose answers depend on the zone hold this too, so a direct or
// debugger run of their binary agrees with ctest.
#include <stdlib.h>
#include <time.h>

#include <optional>
#include <string>

class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone = "Asia/Shanghai") {
    if (const char* old = getenv("TZ")) mOld = old;
    setenv("TZ", zone, 1);
    tzset();
  }
  ~ScopedTimeZone() {
    if (mOld)
      setenv("TZ", mOld->c_str(), 1);
    else
      unsetenv("TZ");
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> mOld;
};
