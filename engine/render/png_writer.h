#pragma once
// Writes 32-bit ARGB pixels (the backends' target format) as an RGBA PNG file, one row at a time:
// no second copy of the picture is made, so a screenshot costs the target and one row.
#include <cstdint>
#include <string>

namespace engine {

class PngWriter {
 public:
  // `pitch` is the byte distance between rows. False with `error` set when the file cannot be written.
  static bool Write(const std::string& path, const void* argb, int width, int height, int pitch, std::string* error);
};

}  // namespace engine
