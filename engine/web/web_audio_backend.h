#pragma once
// Sound in the browser through WebAudio. Clips are decoded by the page from the packaged files;
// browsers start an audio context only after a tap, so voices started before it (or before their
// clip is decoded) stay silent, while the sources reckon their time as with any backend.
#include "engine/audio_backend.h"

namespace engine {

class WebAudioBackend final : public AudioBackend {
 public:
  std::string_view name() const override { return "webaudio"; }
  bool audible() const override { return true; }
  std::shared_ptr<AudioClipData> Prepare(const std::filesystem::path& file) override;
  VoiceId Start(const AudioClipData& clip, bool loop, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;

 private:
  VoiceId mNext = 1;
};

}  // namespace engine
