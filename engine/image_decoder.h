#pragma once
// Pictures from bytes (a download's body): PNG and JPEG become 8-bit RGBA pixels the game can read.
// Anything else, a broken file or one larger than kMaxSide on a side gives nothing, so a hostile
// file cannot make the decoder allocate gigabytes.
#include <memory>
#include <string_view>

#include "engine/render/pixel_image.h"

namespace engine {

class ImageDecoder {
 public:
  static constexpr int kMaxSide = 8192;

  // nullptr when the bytes are not a PNG or JPEG picture that decodes.
  static std::shared_ptr<PixelImage> Decode(std::string_view bytes);
};

}  // namespace engine
