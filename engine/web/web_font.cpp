// The game's typeface in the browser: the page loads a subset of the same font as a web font
// ("PaddyFont", made at build time) before the game starts, and the canvas measures it. Drawing
// is the canvas backend's (engine/web/web_canvas_backend.cpp); this serves the text layout.
#include <unordered_map>

#include "engine/render/font.h"
#include "engine/web/browser.h"

namespace engine {

namespace {
std::unique_ptr<Font> gDefault;
}  // namespace

struct Font::Impl {
  std::unordered_map<uint64_t, float> advances;
  std::unordered_map<int, int> lineHeights;
  std::unordered_map<int, int> ascents;
};

std::string Font::Locate(std::string* error) { return "PaddyFont"; }

Font& Font::Default() {
  if (!gDefault) gDefault.reset(new Font());
  return *gDefault;
}

void Font::SetFile(std::string) { gDefault.reset(); }

Font::Font() : mImpl(std::make_unique<Impl>()) { mPath = Locate(&mError); }

Font::~Font() = default;

void* Font::Handle(int) { return nullptr; }

float Font::Advance(char32_t codePoint, int pixelSize) {
  const uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
  auto it = mImpl->advances.find(key);
  if (it != mImpl->advances.end()) return it->second;
  const float advance = static_cast<float>(paddy_text_advance(static_cast<int>(codePoint), pixelSize));
  mImpl->advances.emplace(key, advance);
  return advance;
}

int Font::LineHeight(int pixelSize) {
  auto [it, fresh] = mImpl->lineHeights.try_emplace(pixelSize, 0);
  if (fresh) it->second = paddy_text_line_height(pixelSize);
  return it->second;
}

int Font::Ascent(int pixelSize) {
  auto [it, fresh] = mImpl->ascents.try_emplace(pixelSize, 0);
  if (fresh) it->second = paddy_text_ascent(pixelSize);
  return it->second;
}

}  // namespace engine
