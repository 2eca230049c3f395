/*
 * Turns PNG or JPEG bytes into a PixelImage in three stages: check the signature, read the
 * declared size from the header, then decode through SDL_image. The size is checked before the
 * decoder runs, so an oversized picture is turned down without its pixels being allocated. Each
 * failure returns nullptr, and browser builds stop after the checks.
 */
#include "engine/image_decoder.h"

#include <cstdint>
#include <cstring>

// The browser build has no SDL_image: it decodes nothing yet.
#if !defined(__EMSCRIPTEN__)
#include <SDL.h>
#include <SDL_image.h>
#endif

namespace engine {

namespace {

uint32_t BigEndian32(const unsigned char* p) {
  // Each byte is widened before shifting, because a promoted int would overflow when a high byte
  // moves up 24 bits.
  return (uint32_t(p[0]) << 24) | (uint32_t(p[1]) << 16) | (uint32_t(p[2]) << 8) | uint32_t(p[3]);
}

bool IsPng(std::string_view b) { return b.size() >= 8 && std::memcmp(b.data(), "\x89PNG\r\n\x1a\n", 8) == 0; }
bool IsJpeg(std::string_view b) { return b.size() >= 3 && std::memcmp(b.data(), "\xff\xd8\xff", 3) == 0; }

// The size a picture declares, read before decoding; false when it cannot be found.
bool DeclaredSize(std::string_view b, uint32_t& w, uint32_t& h) {
  const auto* p = reinterpret_cast<const unsigned char*>(b.data());
  if (IsPng(b)) {
    // The first chunk is IHDR: length, "IHDR", width, height.
    if (b.size() < 24 || std::memcmp(p + 12, "IHDR", 4) != 0) return false;
    w = BigEndian32(p + 16);
    h = BigEndian32(p + 20);
    return true;
  }
  // JPEG: walk the segments up to the first start-of-frame.
  size_t i = 2;
  // Four bytes must remain for the marker and its length.
  while (i + 4 <= b.size()) {
    if (p[i] != 0xff) return false;
    const unsigned char marker = p[i + 1];
    if (marker == 0xff) {  // fill byte
      ++i;
      continue;
    }
    const size_t length = (size_t(p[i + 2]) << 8) | p[i + 3];
    // C4, C8 and CC lie inside the start-of-frame range but do not begin a frame, so they are
    // skipped like other segments.
    const bool frame = marker >= 0xc0 && marker <= 0xcf && marker != 0xc4 && marker != 0xc8 && marker != 0xcc;
    if (frame) {
      if (i + 9 > b.size()) return false;
      // JPEG stores the height before the width, unlike PNG.
      h = (uint32_t(p[i + 5]) << 8) | p[i + 6];
      w = (uint32_t(p[i + 7]) << 8) | p[i + 8];
      return true;
    }
    if (length < 2) return false;
    // The length counts its own two bytes but not the marker: a segment at 2 with length 16 puts
    // the next one at 20.
    i += 2 + length;
  }
  return false;
}

}  // namespace

std::shared_ptr<PixelImage> ImageDecoder::Decode(std::string_view bytes) {
  if (!IsPng(bytes) && !IsJpeg(bytes)) return nullptr;
  uint32_t w = 0, h = 0;
  if (!DeclaredSize(bytes, w, h) || w == 0 || h == 0 || w > kMaxSide || h > kMaxSide) return nullptr;
#if defined(__EMSCRIPTEN__)
  return nullptr;
#else
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  if (!rw) return nullptr;
  // The 1 makes SDL_image close rw, on failure too, so it must not be freed here.
  SDL_Surface* raw = IMG_Load_RW(rw, 1);
  if (!raw) return nullptr;
  // RGBA32 names a byte order rather than a packed integer, so the copy below reads red first on
  // any machine.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!rgba) return nullptr;
  auto image = std::make_shared<PixelImage>();
  image->width = rgba->w;
  image->height = rgba->h;
  image->pixels.resize(static_cast<size_t>(rgba->w) * rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are found by pitch, which may be larger than width times four.
    const auto* row = static_cast<const unsigned char*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    Color32* out = &image->pixels[static_cast<size_t>(y) * rgba->w];
    for (int x = 0; x < rgba->w; ++x, row += 4) out[x] = Color32{row[0], row[1], row[2], row[3]};
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
#endif
}

}  // namespace engine
