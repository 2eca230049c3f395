/*
 * Records each started sound as a Voice in a deque, and the later calls for a voice change only
 * its record. Ids are consecutive, so a record's index is its id minus mFirstId; calls for ids
 * outside the kept range do nothing.
 */
#include "engine/silent_audio_backend.h"

namespace engine {
namespace {
struct SilentClip final : AudioClipData {
  explicit SilentClip(std::string f) : file(std::move(f)) {}
  std::string file;
};
}  // namespace

std::shared_ptr<AudioClipData> SilentAudioBackend::Prepare(const std::filesystem::path& file) {
  return std::make_shared<SilentClip>(file.filename().string());
}

AudioBackend::VoiceId SilentAudioBackend::Start(const AudioClipData& clip, bool loop, float volume, float pitch) {
  const auto* silent = dynamic_cast<const SilentClip*>(&clip);
  Voice v;
  v.id = mFirstId + mVoices.size();
  // A clip prepared by another backend is still recorded, with an empty file name.
  v.file = silent ? silent->file : std::string();
  v.loop = loop;
  v.volume = volume;
  v.pitch = pitch;
  mVoices.push_back(v);
  if (mVoices.size() > kKept) {
    mVoices.pop_front();
    // Moves together with pop_front, or the index arithmetic in FindMutable breaks: after 4097
    // starts voice 1 is gone, mFirstId is 2 and voice 2 sits at index 0.
    ++mFirstId;
  }
  return v.id;
}

void SilentAudioBackend::Stop(VoiceId voice) {
  if (Voice* v = FindMutable(voice)) v->stopped = true;
}

void SilentAudioBackend::SetPaused(VoiceId voice, bool paused) {
  if (Voice* v = FindMutable(voice)) v->paused = paused;
}

void SilentAudioBackend::SetVolume(VoiceId voice, float volume) {
  if (Voice* v = FindMutable(voice)) v->volume = volume;
}

const SilentAudioBackend::Voice* SilentAudioBackend::Find(VoiceId voice) const {
  return const_cast<SilentAudioBackend*>(this)->FindMutable(voice);
}

SilentAudioBackend::Voice* SilentAudioBackend::FindMutable(VoiceId voice) {
  return voice >= mFirstId && voice - mFirstId < mVoices.size() ? &mVoices[voice - mFirstId] : nullptr;
}

}  // namespace engine
