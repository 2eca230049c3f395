#pragma once
// The process's sound output. On first use it opens the sound device (SDL2_mixer); when none
// opens (a server, CI) the silent backend takes over with one log line and everything else goes
// on as before: clips still load and know their length, sources still play for that long.
#include <cstdint>
#include <memory>

#include "engine/audio_backend.h"

namespace engine {

class Audio {
 public:
  // The backend in use, opening the device on first call.
  static AudioBackend& Backend();
  // Opens the device now (closing what was open); falls back to silence with one log line.
  static void Open();
  // Plays silently from now on (the headless driver, tests).
  static void UseSilent();
  // Puts a backend of the caller's making in place (tests).
  static void Install(std::unique_ptr<AudioBackend> backend);
  // Closes the device; the next use opens it again.
  static void Shutdown();
  // Bumped whenever the backend changes, so clips and sources drop what the old one gave them.
  static uint64_t generation();
};

}  // namespace engine
