#pragma once
// A sound by resource path ("audio/se/click" is assets/audio/se/click.ogg or .wav): its length and
// format from the file, and what the current backend made of it. Loaded once and shared.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio_backend.h"
#include "engine/audio_file_info.h"

namespace engine {

class AudioClip {
 public:
  // The clip of a resource path, from the cache after the first load; nullptr when there is no
  // sound file of that name or it cannot be read (a file we cannot read is logged once).
  static std::shared_ptr<AudioClip> Load(std::string_view resourcePath);
  // A clip of any file (tests, tools); not cached.
  static std::shared_ptr<AudioClip> FromFile(const std::filesystem::path& file);
  // Forgets every loaded clip (tests that change the assets folder).
  static void ClearCache();

  const std::string& name() const { return mName; }  // the file name without extension
  float length() const { return static_cast<float>(mLengthSeconds); }
  double lengthAsDouble() const { return mLengthSeconds; }
  int frequency() const { return mInfo.frequency; }
  int channels() const { return mInfo.channels; }
  int64_t samples() const { return mInfo.samples; }
  const std::filesystem::path& file() const { return mFile; }

  // The current backend's data for this clip, made again after the backend changed; nullptr when
  // the backend cannot play it (the clip still has its length).
  const AudioClipData* backendData();

 private:
  AudioClip(std::filesystem::path file, AudioFileInfo info);
  std::filesystem::path mFile;
  std::string mName;
  AudioFileInfo mInfo;
  double mLengthSeconds = 0;
  std::shared_ptr<AudioClipData> mData;
  uint64_t mDataGeneration = 0;
};

}  // namespace engine
