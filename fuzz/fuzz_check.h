#pragma once
// What every fuzz target shares: a failed check stops the run where the fuzzer sees it, and the game's
// log is silenced so millions of inputs do not print millions of lines.
#include <string_view>

#include "engine/log.h"

namespace fuzz {

inline void Check(bool ok) {
  if (!ok) __builtin_trap();
}

inline void SilenceLog() {
  static const bool silenced = [] {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return true;
  }();
  (void)silenced;
}

}  // namespace fuzz
