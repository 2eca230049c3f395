#pragma once
// A picture the game draws: a frame of an atlas, known by its file name without extension.
// Its size is in reference pixels (the 720x1280 layout; 100 of them make one world unit).
#include <cstdint>
#include <string>

namespace engine {

class SpriteAtlas;

// Nine-slice borders in reference pixels, in the usual order left, bottom, right, top.
struct SpriteBorder {
  float left = 0, bottom = 0, right = 0, top = 0;
  bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
  bool operator==(const SpriteBorder&) const = default;
};

class Sprite {
 public:
  enum class Source { Svg, Raster };

  Sprite(std::string name, const SpriteAtlas* atlas, Source source, std::string data);

  const std::string& name() const { return mName; }
  // The atlas the frame belongs to: backends rasterise a whole atlas at once.
  const SpriteAtlas* atlas() const { return mAtlas; }
  // Process-unique, never reused: backends key their textures by it.
  uint64_t id() const { return mId; }

  float width = 0, height = 0;          // native size, reference pixels
  float pivotX = 0.5f, pivotY = 0.5f;   // fractions of the size from the bottom-left corner
  SpriteBorder border;

  Source source() const { return mSource; }
  // SVG text, or the path of a raster picture.
  const std::string& data() const { return mData; }

 private:
  std::string mName;
  const SpriteAtlas* mAtlas;
  Source mSource;
  std::string mData;
  uint64_t mId;
};

}  // namespace engine
