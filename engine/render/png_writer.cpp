/*
 * Streams 32-bit ARGB rows through libpng into a file. Write checks the input and owns the file,
 * the libpng structs and the one-row buffer, while Encode does the writing. A libpng error during
 * encoding goes through OnPngError, which stores the message and jumps back into Encode, so Write
 * still gets a plain false and frees everything.
 */
#include "engine/render/png_writer.h"

#include <png.h>

#include <csetjmp>
#include <cstdio>
#include <memory>
#include <vector>

namespace engine {

namespace {

struct FileCloser {
  void operator()(FILE* f) const { std::fclose(f); }
};

void OnPngError(png_structp png, png_const_charp message) {
  auto* error = static_cast<std::string*>(png_get_error_ptr(png));
  if (error) *error = message;
  // libpng does not allow an error handler to return, so control goes back to the setjmp in
  // Encode.
  longjmp(png_jmpbuf(png), 1);
}

void OnPngWarning(png_structp, png_const_charp) {}

// Everything libpng may jump out of; nothing here changes after the jump point is set.
bool Encode(png_structp png, png_infop info, FILE* file, const void* argb, int width, int height, int pitch,
            png_bytep row) {
  // Zero on the first pass, nonzero after a jump. The row buffer belongs to the caller because a
  // jump must not skip a destructor here.
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, file);
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8, PNG_COLOR_TYPE_RGBA,
               PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    // The pitch counts bytes and may exceed width * 4, so the step is made before the cast to
    // pixels.
    const auto* in = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(argb) + static_cast<size_t>(y) * pitch);
    for (int x = 0; x < width; ++x) {
      const uint32_t p = in[x];
      // For example, 0x80FF4020 is stored as FF 40 20 80.
      row[4 * x] = static_cast<png_byte>(p >> 16);
      row[4 * x + 1] = static_cast<png_byte>(p >> 8);
      row[4 * x + 2] = static_cast<png_byte>(p);
      row[4 * x + 3] = static_cast<png_byte>(p >> 24);
    }
    png_write_row(png, row);
  }
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

bool PngWriter::Write(const std::string& path, const void* argb, int width, int height, int pitch,
                      std::string* error) {
  std::string ignored;
  std::string& message = error ? *error : ignored;
  if (width <= 0 || height <= 0 || !argb) {
    message = "empty picture";
    return false;
  }
  std::unique_ptr<FILE, FileCloser> file(std::fopen(path.c_str(), "wb"));
  if (!file) {
    message = "cannot open for writing";
    return false;
  }
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &message, OnPngError, OnPngWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) {
    png_destroy_write_struct(&png, nullptr);
    message = "out of memory";
    return false;
  }
  std::vector<png_byte> row(static_cast<size_t>(width) * 4);
  const bool ok = Encode(png, info, file.get(), argb, width, height, pitch, row.data());
  png_destroy_write_struct(&png, &info);
  // Flushed here because the closer drops the result of fclose, and a full disk may only show now.
  if (ok && std::fflush(file.get()) != 0) {
    message = "write failed";
    return false;
  }
  return ok;
}

}  // namespace engine
