#pragma once
// Atlases of sprites, one per folder of art: assets/art/<atlas>/<sprite>.svg (or .png) is the
// frame <sprite> of the atlas <atlas>; files directly in assets/art/ form the atlas "".
// Pivot and nine-slice borders ride on the SVG root element as two optional attributes:
//   <svg width="120" height="80" data-pivot="0.5 0" data-border="12 12 12 12" ...>
// data-pivot is "x y" as fractions from the bottom-left (default "0.5 0.5"); data-border is
// "left bottom right top" in the file's own pixels (default none). A PNG may carry the same
// two values in a sidecar <sprite>.png.txt holding "pivot x y" / "border l b r t" lines.
// Atlases load their descriptions on first lookup; pixels are made by each backend at its scale.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/sprite.h"

namespace engine {

class SpriteAtlas {
 public:
  explicit SpriteAtlas(std::string name) : mName(std::move(name)) {}
  const std::string& name() const { return mName; }
  Sprite* GetSprite(std::string_view spriteName) const;
  const std::vector<std::unique_ptr<Sprite>>& sprites() const { return mSprites; }
  // Adds (or replaces, keeping lookups valid for the new one) a frame from SVG text.
  Sprite* AddSvg(std::string spriteName, std::string svgText);
  Sprite* AddRaster(std::string spriteName, std::string path, float width, float height);
  // Bumped whenever frames change, so backends know to rebuild their pages.
  int version() const { return mVersion; }

 private:
  Sprite* Add(std::unique_ptr<Sprite> sprite);
  std::string mName;
  std::vector<std::unique_ptr<Sprite>> mSprites;
  std::vector<std::unique_ptr<Sprite>> mRetired;
  int mVersion = 0;
};

class SpriteAtlases {
 public:
  // Folder holding the atlas folders. Default (and after SetArtRoot("")): Resources::Root()/art, so
  // the lookup beside the executable and Resources::SetRoot apply to pictures too.
  static void SetArtRoot(std::string folder);
  static const std::string& ArtRoot();
  // The atlas of that name, loaded from its folder on first use; an empty one when the folder is missing.
  static SpriteAtlas* Get(std::string_view atlasName);
  // "atlas/sprite", or a bare sprite name searched in the atlases loaded so far and then in every folder
  // (a name found nowhere is remembered until Clear or a change of root).
  static Sprite* FindSprite(std::string_view path);
  // Drops every atlas (tests, a change of art root).
  static void Clear();
};

// Reads size, pivot and borders off an SVG root element; false when it has no usable size.
bool ReadSvgFrameInfo(std::string_view svgText, Sprite& sprite);

}  // namespace engine
