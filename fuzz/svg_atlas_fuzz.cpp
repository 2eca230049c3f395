// Arbitrary SVG texts through the attribute reader the atlases use for a picture's size, pivot and
// border: it never reads past the text, and a frame it accepts has a finite, positive size.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/render/sprite_atlas.h"
#include "fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  fuzz::SilenceLog();
  const std::string text(reinterpret_cast<const char*>(data), size);
  engine::Sprite sprite("fuzz", nullptr, engine::Sprite::Source::Svg, text);
  const bool accepted = engine::ReadSvgFrameInfo(sprite.data(), sprite);
  if (accepted) {
    fuzz::Check(std::isfinite(sprite.width) && std::isfinite(sprite.height));
    fuzz::Check(sprite.width > 0 && sprite.height > 0);
  }
  fuzz::Check(std::isfinite(sprite.pivotX) && std::isfinite(sprite.pivotY));
  const engine::SpriteBorder& b = sprite.border;
  fuzz::Check(std::isfinite(b.left) && std::isfinite(b.bottom) && std::isfinite(b.right) && std::isfinite(b.top));
  return 0;
}
