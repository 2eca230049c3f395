/*
 * Works out rate, channels and samples per channel from raw bytes without decoding sound. Parse
 * tries WAV first and then Ogg, and each parser checks its own signature. The WAV path walks
 * chunks forward to the data; the Ogg path reads the first page for the format and then searches
 * backward for the final sample position. Malformed input gives nullopt.
 */
#include "engine/audio_file_info.h"

#include <string>

#include "engine/resources.h"

namespace engine {
namespace {

// Little-endian: bytes 44 AC (hex) give 0xAC44, which is 44100. The uint8_t casts keep bytes from
// 0x80 up from turning negative. There is no bounds check, so callers test the size first.
uint32_t U16(std::string_view b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint32_t>(static_cast<uint8_t>(b[at + 1])) << 8;
}
uint32_t U32(std::string_view b, size_t at) { return U16(b, at) | U16(b, at + 2) << 16; }
uint64_t U64(std::string_view b, size_t at) { return U32(b, at) | static_cast<uint64_t>(U32(b, at + 4)) << 32; }

std::optional<AudioFileInfo> ParseWav(std::string_view b) {
  if (b.size() < 12 || b.substr(0, 4) != "RIFF" || b.substr(8, 4) != "WAVE") return std::nullopt;
  int channels = 0, frequency = 0, blockAlign = 0;
  size_t at = 12;
  while (at + 8 <= b.size()) {
    std::string_view id = b.substr(at, 4);
    uint64_t size = U32(b, at + 4);
    size_t body = at + 8;
    if (id == "fmt ") {
      if (size < 16 || body + 16 > b.size()) return std::nullopt;
      channels = static_cast<int>(U16(b, body + 2));
      frequency = static_cast<int>(U32(b, body + 4));
      blockAlign = static_cast<int>(U16(b, body + 12));
    } else if (id == "data") {
      // The format chunk must come before the data, since the sample count is divided by its block
      // size.
      if (channels <= 0 || frequency <= 0 || blockAlign <= 0) return std::nullopt;
      // A writer that never came back to fill in the size leaves it short or huge: what is there counts.
      uint64_t present = std::min<uint64_t>(size, b.size() - body);
      // Bytes over block size gives samples per channel: 176,400 bytes of 16-bit stereo, at 4
      // bytes a block, are 44,100 samples.
      return AudioFileInfo{frequency, channels, static_cast<int64_t>(present / blockAlign)};
    }
    // A 5-byte chunk with its body at 20 puts the next header at 26, not 25.
    at = body + size + (size & 1);  // chunks are padded to even sizes
  }
  return std::nullopt;
}

// One Ogg page: header fields and where its body starts.
struct OggPage {
  uint64_t granule = 0;
  uint32_t serial = 0;
  size_t bodyAt = 0, bodySize = 0;
};

std::optional<OggPage> PageAt(std::string_view b, size_t at) {
  // 27 bytes is the fixed part of the page header; its last byte counts the segment sizes that
  // follow.
  if (at + 27 > b.size() || b.substr(at, 4) != "OggS" || b[at + 4] != 0) return std::nullopt;
  size_t segments = static_cast<uint8_t>(b[at + 26]);
  if (at + 27 + segments > b.size()) return std::nullopt;
  OggPage page;
  page.granule = U64(b, at + 6);
  page.serial = U32(b, at + 14);
  page.bodyAt = at + 27 + segments;
  // The body is the sum of the segment sizes: 255, 255 and 40 make 550 bytes.
  for (size_t i = 0; i < segments; ++i) page.bodySize += static_cast<uint8_t>(b[at + 27 + i]);
  if (page.bodyAt + page.bodySize > b.size()) return std::nullopt;
  return page;
}

std::optional<AudioFileInfo> ParseOgg(std::string_view b) {
  auto first = PageAt(b, 0);
  if (!first) return std::nullopt;
  std::string_view head = b.substr(first->bodyAt, first->bodySize);
  AudioFileInfo info;
  uint64_t preSkip = 0;
  int granuleRate = 0;
  if (head.size() >= 16 && head.substr(0, 7) == "\x01vorbis") {
    info.channels = static_cast<uint8_t>(head[11]);
    info.frequency = static_cast<int>(U32(head, 12));
    granuleRate = info.frequency;
  } else if (head.size() >= 19 && head.substr(0, 8) == "OpusHead") {
    // Opus counts granules at 48 kHz whatever the input rate, after a pre-skip of priming samples.
    info.channels = static_cast<uint8_t>(head[9]);
    // Kept aside to be taken off the final granule: 48,312 with a pre-skip of 312 leaves 48,000
    // samples, one second.
    preSkip = U16(head, 10);
    info.frequency = 48000;
    granuleRate = 48000;
  } else {
    return std::nullopt;
  }
  if (info.channels <= 0 || granuleRate <= 0) return std::nullopt;
  // The last complete page of the same stream carries the total sample count as its granule.
  for (size_t at = b.size() >= 27 ? b.size() - 27 : 0;; --at) {
    // A cheap first-letter test spares a full page parse at nearly every offset.
    if (b[at] == 'O') {
      auto page = PageAt(b, at);
      // A granule of all ones marks a page on which no packet ends, so it carries no position. The
      // pre-skip test keeps the unsigned subtraction below from wrapping.
      if (page && page->serial == first->serial && page->granule != ~0ULL && page->granule >= preSkip) {
        info.samples = static_cast<int64_t>(page->granule - preSkip);
        return info;
      }
    }
    // The offset is unsigned, so the loop has to leave at 0 before the decrement.
    if (at == 0) break;
  }
  return std::nullopt;
}

}  // namespace

std::optional<AudioFileInfo> AudioFileInfo::Parse(std::string_view bytes) {
  if (auto wav = ParseWav(bytes)) return wav;
  return ParseOgg(bytes);
}

std::optional<AudioFileInfo> AudioFileInfo::Read(const std::filesystem::path& file) {
  auto bytes = Resources::ReadFile(file);
  if (!bytes) return std::nullopt;
  return Parse(*bytes);
}

}  // namespace engine
