/*
 * Holds the one sound backend of the process and swaps it. Opening, silencing, installing and
 * shutting down end in Replace, which bumps the generation, so holders can tell that data from the
 * old backend is stale. Backend opens a device when none is set.
 */
#include "engine/audio.h"

#include <string>

#include "engine/log.h"
#include "engine/platform.h"
#include "engine/silent_audio_backend.h"

namespace engine {
namespace {

struct State {
  std::unique_ptr<AudioBackend> backend;
  uint64_t generation = 0;
};

// Never destroyed: sources freed late in the process's exit still find a state to ask.
State& S() {
  static State* s = new State();
  return *s;
}

void Replace(std::unique_ptr<AudioBackend> next) {
  State& s = S();
  s.backend.reset();  // the device closes before another one opens
  s.backend = std::move(next);
  ++s.generation;
}

}  // namespace

AudioBackend& Audio::Backend() {
  if (!S().backend) Open();
  return *S().backend;
}

void Audio::Open() {
  // Closed here already, since the new device opens before Replace is reached.
  S().backend.reset();
  std::string error;
  std::unique_ptr<AudioBackend> device = platform::OpenAudioDevice(error);
  if (!device) {
    Log::Warning("Sound is off: no sound device (" + error + "); sounds play silently");
    device = std::make_unique<SilentAudioBackend>();
  }
  Replace(std::move(device));
}

void Audio::UseSilent() { Replace(std::make_unique<SilentAudioBackend>()); }

void Audio::Install(std::unique_ptr<AudioBackend> backend) {
  if (!backend) backend = std::make_unique<SilentAudioBackend>();
  Replace(std::move(backend));
}

void Audio::Shutdown() {
  // With nothing open the generation stays as it was.
  if (!S().backend) return;
  Replace(nullptr);
}

uint64_t Audio::generation() { return S().generation; }

}  // namespace engine
