/*
 * Forwards clip and voice calls to the page's WebAudio functions, keeping only ids on this side.
 * Prepare turns a file into a page clip id, Start pairs that id with a new voice number, and the
 * later calls name the voice by that number.
 */
#include "engine/web/web_audio_backend.h"

#include "engine/log.h"
#include "engine/web/browser.h"

namespace engine {

namespace {
class WebClip : public AudioClipData {
 public:
  explicit WebClip(int id) : clip(id) {}
  // Asked of the page on every call rather than stored.
  double decodedLength() const override { return paddy_audio_length(clip); }
  int clip;
};
}  // namespace

std::shared_ptr<AudioClipData> WebAudioBackend::Prepare(const std::filesystem::path& file) {
  const int id = paddy_audio_prepare(file.string().c_str());
  if (id <= 0) {
    Log::Error("WebAudio: cannot read " + file.string());
    return nullptr;
  }
  return std::make_shared<WebClip>(id);
}

AudioBackend::VoiceId WebAudioBackend::Start(const AudioClipData& clip, bool loop, float volume, float pitch) {
  const VoiceId voice = mNext++;
  // The cast is unchecked, so the clip must come from this backend's Prepare.
  paddy_audio_start(static_cast<const WebClip&>(clip).clip, static_cast<double>(voice), loop ? 1 : 0, volume, pitch);
  return voice;
}

void WebAudioBackend::Stop(VoiceId voice) { paddy_audio_stop(static_cast<double>(voice)); }
void WebAudioBackend::SetPaused(VoiceId voice, bool paused) { paddy_audio_pause(static_cast<double>(voice), paused); }
void WebAudioBackend::SetVolume(VoiceId voice, float volume) { paddy_audio_volume(static_cast<double>(voice), volume); }

}  // namespace engine
