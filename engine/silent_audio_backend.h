#pragma once
// The backend without a device: plays nothing and keeps a record of what it was asked to play, so
// tests can see which sounds the game started, at what volume, and which it stopped.
#include <deque>
#include <string>

#include "engine/audio_backend.h"

namespace engine {

class SilentAudioBackend final : public AudioBackend {
 public:
  struct Voice {
    VoiceId id = 0;
    std::string file;  // the file name, "click.ogg"
    bool loop = false;
    float volume = 1;
    float pitch = 1;
    bool paused = false;
    bool stopped = false;
  };

  std::string_view name() const override { return "silent"; }
  bool audible() const override { return false; }
  std::shared_ptr<AudioClipData> Prepare(const std::filesystem::path& file) override;
  VoiceId Start(const AudioClipData& clip, bool loop, float volume, float pitch) override;
  void Stop(VoiceId voice) override;
  void SetPaused(VoiceId voice, bool paused) override;
  void SetVolume(VoiceId voice, float volume) override;

  // The voices started most recently, oldest first (a long session keeps the last kKept of them).
  static constexpr size_t kKept = 4096;
  const std::deque<Voice>& voices() const { return mVoices; }
  const Voice* Find(VoiceId voice) const;

 private:
  Voice* FindMutable(VoiceId voice);
  std::deque<Voice> mVoices;
  VoiceId mFirstId = 1;  // id of mVoices.front()
};

}  // namespace engine
