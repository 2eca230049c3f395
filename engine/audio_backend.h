#pragma once
// The sound seam: what plays a clip's samples. Components never talk to it; AudioSource does.
// A backend only makes sound: which voice is still playing, and for how long, is reckoned by the
// sources against the frame loop's time, so the game behaves the same with or without a device.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string_view>

namespace engine {

// What a backend keeps of one clip (the decoded samples, for a device).
class AudioClipData {
 public:
  virtual ~AudioClipData() = default;
  // The decoded length in seconds, when the backend knows it (< 0 otherwise).
  virtual double decodedLength() const { return -1; }
};

class AudioBackend {
 public:
  // One sounding clip. 0 means none; ids are never reused by a backend.
  using VoiceId = uint64_t;

  virtual ~AudioBackend() = default;
  virtual std::string_view name() const = 0;
  // False for the backend that stands in when no device opened.
  virtual bool audible() const = 0;

  // Gets a file ready for playing; nullptr when this backend cannot decode it (logged by the backend).
  virtual std::shared_ptr<AudioClipData> Prepare(const std::filesystem::path& file) = 0;
  // volume is 0..1 (a muted voice plays at 0 and goes on); pitch is the playback rate, fixed for
  // the voice (2 plays an octave up in half the time).
  virtual VoiceId Start(const AudioClipData& clip, bool loop, float volume, float pitch) = 0;
  // Stopping a voice that has already finished (or was never started) does nothing.
  virtual void Stop(VoiceId voice) = 0;
  virtual void SetPaused(VoiceId voice, bool paused) = 0;
  virtual void SetVolume(VoiceId voice, float volume) = 0;
};

}  // namespace engine
