#include "engine/render/sprite_atlas.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <cctype>
#include <cmath>
#include <sstream>


#include "engine/log.h"
#include "engine/resources.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct Registry {
  std::string pinnedRoot;  // SetArtRoot's folder; empty follows Resources::Root()
  std::string rootSource;  // the pinned folder or Resources::Root() the art folder was found from
  std::string artRoot;     // the folder the loaded atlases came from
  std::map<std::string, std::unique_ptr<SpriteAtlas>, std::less<>> atlases;
  // Bare names a full search of the folders did not find: asking again must not walk the disk.
  std::set<std::string, std::less<>> misses;
  // Atlases of a root we left: sprites handed out earlier stay valid.
  std::vector<std::unique_ptr<SpriteAtlas>> retired;
};

// Brings the registry in line with the current root before handing it out. Misses go together with
// the atlases, since a name absent under the old root may exist under the new one.
Registry& R() {
  static Registry r;
  // Compared without building a path: lookups come often, a change of root rarely.
  const std::string& source = r.pinnedRoot.empty() ? Resources::Root().native() : r.pinnedRoot;
  // An empty artRoot means first use or a SetArtRoot call; it forces a fresh start even when the
  // same folder is pinned again.
  if (source != r.rootSource || r.artRoot.empty()) {
    r.rootSource = source;
    r.artRoot = r.pinnedRoot.empty() ? (Resources::Root() / "art").string() : r.pinnedRoot;
    for (auto& [name, atlas] : r.atlases) r.retired.push_back(std::move(atlas));
    r.atlases.clear();
    r.misses.clear();
  }
  return r;
}

// An unreadable file reads as empty text; its sprite then gets size 0, which LoadFolder logs.
std::string ReadFile(const fs::path& path) { return Resources::ReadFile(path).value_or(std::string()); }

// Attribute value of the root <svg ...> element.
std::optional<std::string> RootAttribute(std::string_view svg, std::string_view name) {
  size_t start = svg.find("<svg");
  if (start == std::string_view::npos) return std::nullopt;
  size_t end = svg.find('>', start);
  std::string_view tag = svg.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
  // The name may also occur inside a longer one: looking for "width" in stroke-width="2" is
  // rejected because '-' rather than white space precedes it, and the search moves on.
  for (size_t at = tag.find(name); at != std::string_view::npos; at = tag.find(name, at + 1)) {
    // A whole attribute name: after white space, followed by optional spaces and '='.
    if (at == 0 || !std::isspace(static_cast<unsigned char>(tag[at - 1]))) continue;
    size_t i = at + name.size();
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || tag[i] != '=') continue;
    ++i;
    while (i < tag.size() && std::isspace(static_cast<unsigned char>(tag[i]))) ++i;
    if (i >= tag.size() || (tag[i] != '"' && tag[i] != '\'')) continue;
    char quote = tag[i];
    size_t close = tag.find(quote, i + 1);
    if (close == std::string_view::npos) return std::nullopt;
    return std::string(tag.substr(i + 1, close - i - 1));
  }
  return std::nullopt;
}

std::vector<float> Numbers(const std::string& text) {
  std::vector<float> out;
  std::string t = text;
  std::replace(t.begin(), t.end(), ',', ' ');
  std::istringstream in(t);
  float v;
  while (in >> v) {
    // A pivot or size of "inf" or "nan" cannot place a picture: the whole list is refused.
    if (!std::isfinite(v)) return {};
    out.push_back(v);
  }
  return out;
}

// "120", "120px", "120.5": a length in pixels; percentages and other units are not sizes we can use.
std::optional<float> Length(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  char* end = nullptr;
  float v = std::strtof(text->c_str(), &end);
  if (end == text->c_str() || !std::isfinite(v)) return std::nullopt;
  std::string unit(end);
  if (!unit.empty() && unit != "px") return std::nullopt;
  return v;
}

// A list of any other length is ignored whole, so the sprite keeps its centred pivot or its empty
// border.
void ApplyPivotAndBorder(Sprite& s, const std::vector<float>& pivot, const std::vector<float>& border) {
  if (pivot.size() == 2) {
    s.pivotX = pivot[0];
    s.pivotY = pivot[1];
  }
  if (border.size() == 4) s.border = {border[0], border[1], border[2], border[3]};
}

// A PNG's size from its header (the IHDR chunk comes first): the pixels are read by the backend.
bool ReadPngSize(const fs::path& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  unsigned char h[24] = {};
  if (!in.read(reinterpret_cast<char*>(h), sizeof h)) return false;
  static const unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (!std::equal(kSignature, kSignature + 8, h) || !std::equal(h + 12, h + 16, "IHDR")) return false;
  auto big = [&](int at) { return (h[at] << 24) | (h[at + 1] << 16) | (h[at + 2] << 8) | h[at + 3]; };
  width = big(16);
  height = big(20);
  return width > 0 && height > 0;
}

void LoadFolder(SpriteAtlas& atlas, const fs::path& folder) {
  std::error_code ec;
  if (!fs::is_directory(folder, ec)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(folder, ec))
    if (e.is_regular_file()) files.push_back(e.path());
  std::sort(files.begin(), files.end());  // a stable order makes packing repeatable
  for (const auto& f : files) {
    std::string ext = f.extension().string();
    if (ext == ".svg") {
      Sprite* s = atlas.AddSvg(f.stem().string(), ReadFile(f));
      if (s->width <= 0 || s->height <= 0)
        Log::Error("sprite " + f.string() + ": the <svg> element needs a width and height (or a viewBox)");
    } else if (ext == ".png") {
      int width = 0, height = 0;
      if (!ReadPngSize(f, width, height)) {
        Log::Error("sprite " + f.string() + " could not be read: not a PNG picture");
        continue;
      }
      Sprite* s = atlas.AddRaster(f.stem().string(), f.string(), static_cast<float>(width),
                                  static_cast<float>(height));
      std::ifstream side(f.string() + ".txt");
      std::string key;
      std::vector<float> pivot, border;
      for (std::string line; std::getline(side, line);) {
        std::istringstream in(line);
        in >> key;
        std::string rest;
        std::getline(in, rest);
        if (key == "pivot") pivot = Numbers(rest);
        if (key == "border") border = Numbers(rest);
      }
      ApplyPivotAndBorder(*s, pivot, border);
    }
  }
}

}  // namespace

// The viewBox supplies both sizes as soon as either width or height is unusable: viewBox="0 0 64
// 32" gives 64 x 32. Pivot and borders are applied even when the result is false.
bool ReadSvgFrameInfo(std::string_view svgText, Sprite& sprite) {
  auto w = Length(RootAttribute(svgText, "width"));
  auto h = Length(RootAttribute(svgText, "height"));
  if (!w || !h) {
    if (auto vb = RootAttribute(svgText, "viewBox")) {
      auto n = Numbers(*vb);
      if (n.size() == 4) {
        w = n[2];
        h = n[3];
      }
    }
  }
  sprite.width = w.value_or(0);
  sprite.height = h.value_or(0);
  std::vector<float> pivot, border;
  if (auto p = RootAttribute(svgText, "data-pivot")) pivot = Numbers(*p);
  if (auto b = RootAttribute(svgText, "data-border")) border = Numbers(*b);
  ApplyPivotAndBorder(sprite, pivot, border);
  return sprite.width > 0 && sprite.height > 0;
}

// A linear scan; Add keeps names unique within the atlas, so at most one frame matches.
Sprite* SpriteAtlas::GetSprite(std::string_view spriteName) const {
  for (const auto& s : mSprites)
    if (s->name() == spriteName) return s.get();
  return nullptr;
}

Sprite* SpriteAtlas::Add(std::unique_ptr<Sprite> sprite) {
  // Counts additions and replacements alike.
  ++mVersion;
  for (auto& s : mSprites)
    if (s->name() == sprite->name()) {
      // Components may still point at the old frame: it is retired, not freed.
      mRetired.push_back(std::move(s));
      // The new frame takes the old one's slot, so the order of sprites() does not change.
      s = std::move(sprite);
      return s.get();
    }
  mSprites.push_back(std::move(sprite));
  return mSprites.back().get();
}

Sprite* SpriteAtlas::AddSvg(std::string spriteName, std::string svgText) {
  auto s = std::make_unique<Sprite>(std::move(spriteName), this, Sprite::Source::Svg, std::move(svgText));
  // Reads the sprite's own copy, because svgText has been moved from by now. The result is not
  // checked: a frame without a size is still added, with zeros.
  ReadSvgFrameInfo(s->data(), *s);
  return Add(std::move(s));
}

Sprite* SpriteAtlas::AddRaster(std::string spriteName, std::string path, float width, float height) {
  auto s = std::make_unique<Sprite>(std::move(spriteName), this, Sprite::Source::Raster, std::move(path));
  s->width = width;
  s->height = height;
  return Add(std::move(s));
}

void SpriteAtlases::SetArtRoot(std::string folder) {
  auto& r = R();
  r.pinnedRoot = std::move(folder);
  r.artRoot.clear();  // the next lookup starts afresh under the new folder
  r.atlases.clear();
  r.misses.clear();
}

const std::string& SpriteAtlases::ArtRoot() { return R().artRoot; }

// The atlas is stored even when its folder is missing or empty, so files added later are not seen
// until Clear or a change of root.
SpriteAtlas* SpriteAtlases::Get(std::string_view atlasName) {
  auto& r = R();
  auto it = r.atlases.find(atlasName);
  if (it != r.atlases.end()) return it->second.get();
  auto atlas = std::make_unique<SpriteAtlas>(std::string(atlasName));
  fs::path folder = atlasName.empty() ? fs::path(r.artRoot) : fs::path(r.artRoot) / std::string(atlasName);
  LoadFolder(*atlas, folder);
  return r.atlases.emplace(std::string(atlasName), std::move(atlas)).first->second.get();
}

Sprite* SpriteAtlases::FindSprite(std::string_view path) {
  size_t slash = path.rfind('/');
  // Split at the last slash: "ui/icons/star" is the sprite "star" in the atlas "ui/icons". Such a
  // path is looked up in that one atlas only.
  if (slash != std::string_view::npos) return Get(path.substr(0, slash))->GetSprite(path.substr(slash + 1));
  for (auto& [name, atlas] : R().atlases)
    if (Sprite* s = atlas->GetSprite(path)) return s;
  // Asked after the loaded atlases, so a frame added by code under a name once missed is still
  // found.
  if (R().misses.contains(path)) return nullptr;
  // Not in a loaded atlas: look through the folders (root first, then subfolders in name order).
  std::error_code ec;
  // Get loads and keeps each atlas it visits, so a name found nowhere leaves the root and every
  // direct subfolder loaded.
  if (Sprite* s = Get("")->GetSprite(path)) return s;
  std::vector<std::string> folders;
  for (const auto& e : fs::directory_iterator(R().artRoot, ec))
    if (e.is_directory()) folders.push_back(e.path().filename().string());
  // Directory order is unspecified; sorting makes the same folder win when several hold the name.
  std::sort(folders.begin(), folders.end());
  for (const auto& f : folders)
    if (Sprite* s = Get(f)->GetSprite(path)) return s;
  R().misses.emplace(path);
  return nullptr;
}

void SpriteAtlases::Clear() {
  R().atlases.clear();
  // Forgotten as well, or names missed earlier would never be searched for on disk again.
  R().misses.clear();
}

}  // namespace engine
