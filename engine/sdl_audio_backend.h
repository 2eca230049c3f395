#pragma once
// The sound device through SDL2_mixer: each voice on a mixer channel of its own, chosen before it
// starts so that its volume is set before the first sample is mixed.
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/audio_backend.h"

struct Mix_Chunk;

namespace engine {

class SdlAudioBackend final : public AudioBackend {
 public:
  // Opens the device; nullptr with the reason in `error` when there is none.
  static std::unique_ptr<SdlAudioBackend> Open(std::string& error);
  ~SdlAudioBackend() override;
  SdlAudioBackend(const SdlAudioBackend&) = delete;
  SdlAudioBackend& operator=(const SdlAudioBackend&) = delete;

  std::string_view name() const override { return "SDL2_mixer"; }
  bool audible() const override { return true; }
  std::shared_ptr<AudioClipData> Prepare(const std::filesystem::path& file) override;
  VoiceId Start(const AudioClipData& clip, bool loop, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;

  // Whether the mixer is still playing the voice (paused counts): for tests of the device path.
  bool IsSounding(VoiceId voice) const;

 private:
  SdlAudioBackend() = default;
  int ChannelOf(VoiceId voice) const;  // -1 when the voice no longer owns a channel
  int FreeChannel();

  // Frees the resampled copy a channel played, once the channel no longer needs it.
  void ReleasePitched(int channel);

  std::vector<VoiceId> mChannelOwner;  // voice on each mixer channel
  std::vector<Mix_Chunk*> mPitched;     // a channel's resampled copy of its clip, if any
  std::unordered_map<VoiceId, int> mChannelOfVoice;
  VoiceId mNextVoice = 1;
};

}  // namespace engine
