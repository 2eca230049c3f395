#pragma once
// What a sound file says about itself without decoding it: sample rate, channels and length, read
// from a WAV header or from the first and last pages of an Ogg (Vorbis or Opus) stream. Every
// backend, the silent one too, takes a clip's length from here.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string_view>

namespace engine {

struct AudioFileInfo {
  int frequency = 0;     // samples per second
  int channels = 0;
  int64_t samples = 0;   // per channel
  double lengthSeconds() const { return frequency > 0 ? static_cast<double>(samples) / frequency : 0; }

  // The file's bytes; nullopt when they are not a WAV or Ogg file we can read.
  static std::optional<AudioFileInfo> Parse(std::string_view bytes);
  static std::optional<AudioFileInfo> Read(const std::filesystem::path& file);
};

}  // namespace engine
