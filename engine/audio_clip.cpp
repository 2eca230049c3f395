/*
 * Turns sound files into shared clips: the header gives the length, the current backend gives the
 * playable data. Load goes through a cache by resource path, FromFile builds a clip directly, and
 * backendData renews the data when the backend's generation has moved.
 */
#include "engine/audio_clip.h"

#include <array>
#include <unordered_map>

#include "engine/audio.h"
#include "engine/log.h"
#include "engine/resources.h"

namespace engine {
namespace {

constexpr std::array<std::string_view, 2> kSoundExtensions = {".ogg", ".wav"};

// Misses are kept too: a missing click is looked up on every tap otherwise.
std::unordered_map<std::string, std::shared_ptr<AudioClip>>& Cache() {
  static std::unordered_map<std::string, std::shared_ptr<AudioClip>> cache;
  return cache;
}

}  // namespace

// mName is taken from mFile, which works because mFile is declared, and so initialised, first.
AudioClip::AudioClip(std::filesystem::path file, AudioFileInfo info)
    : mFile(std::move(file)), mName(mFile.stem().string()), mInfo(info), mLengthSeconds(info.lengthSeconds()) {}

std::shared_ptr<AudioClip> AudioClip::Load(std::string_view resourcePath) {
  std::string key(resourcePath);
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  std::shared_ptr<AudioClip> clip;
  if (auto file = Resources::FindFile(resourcePath, kSoundExtensions)) clip = FromFile(*file);
  cache.emplace(std::move(key), clip);
  return clip;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(const std::filesystem::path& file) {
  auto info = AudioFileInfo::Read(file);
  if (!info) {
    Log::Warning("Audio: cannot read " + file.string() + " (not a WAV or Ogg sound)");
    return nullptr;
  }
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<AudioClip> clip(new AudioClip(file, *info));
  clip->backendData();  // decode now rather than on the first play
  return clip;
}

void AudioClip::ClearCache() { Cache().clear(); }

const AudioClipData* AudioClip::backendData() {
  // Fetched before the generations are compared, because this call may open the device and raise
  // the count.
  AudioBackend& backend = Audio::Backend();
  if (mDataGeneration != Audio::generation()) {
    mData.reset();
    mData = backend.Prepare(mFile);
    // Recorded even when Prepare gave nullptr, so a failed file is not tried again until the
    // backend changes.
    mDataGeneration = Audio::generation();
  }
  return mData.get();
}

}  // namespace engine
