/*
 * Finds one font file, opens it through SDL_ttf at each pixel size asked for, and answers layout
 * questions from those handles. The file is chosen when a Font is constructed, and SetFile drops
 * the shared object so that the next Default() searches again. Handle is the gate: Advance,
 * LineHeight and Ascent go through it and fall back to figures based on the pixel size when it
 * gives null. Handles and advances are cached inside the Font and end with it.
 */
#include "engine/render/font.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <cstdlib>
#include <filesystem>
#include <unordered_map>

#include "engine/log.h"

namespace engine {

namespace {

constexpr const char* kFamily = "WenQuanYi Micro Hei";
std::string gSettingPath;
std::unique_ptr<Font> gDefault;

bool EnsureTtf() {
  if (TTF_WasInit()) return true;
  if (TTF_Init() != 0) {
    Log::Error(std::string("SDL_ttf could not start: ") + TTF_GetError());
    return false;
  }
  return true;
}

std::string FontconfigLookup() {
  FcConfig* config = FcInitLoadConfigAndFonts();
  if (!config) return "";
  std::string found;
  FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(kFamily));
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    FcChar8* family = nullptr;
    FcChar8* file = nullptr;
    // fontconfig always answers with something; only the real family will do for Chinese text.
    if (FcPatternGetString(match, FC_FAMILY, 0, &family) == FcResultMatch &&
        FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch &&
        std::string(reinterpret_cast<char*>(family)) == kFamily)
      found = reinterpret_cast<char*>(file);
    // family and file point into this pattern, so the path had to be copied into found before it
    // goes.
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  FcConfigDestroy(config);
  return found;
}

}  // namespace

struct Font::Impl {
  std::unordered_map<int, TTF_Font*> sizes;
  std::unordered_map<uint64_t, float> advances;
};

// The first source that is set decides: a setting or variable naming no regular file is an error,
// not a step to the next source. An empty one counts as not set.
std::string Font::Locate(std::string* error) {
  namespace fs = std::filesystem;
  // With an error code, is_regular_file answers false on a failure instead of throwing.
  std::error_code ec;
  auto usable = [&](const std::string& p) { return !p.empty() && fs::is_regular_file(p, ec); };
  if (!gSettingPath.empty()) {
    if (usable(gSettingPath)) return gSettingPath;
    if (error) *error = "font file " + gSettingPath + " (from the settings) does not exist";
    return "";
  }
  if (const char* env = std::getenv("PADDY_FONT"); env && *env) {
    if (usable(env)) return env;
    if (error) *error = std::string("font file ") + env + " (from PADDY_FONT) does not exist";
    return "";
  }
  std::string found = FontconfigLookup();
  if (usable(found)) return found;
  if (error)
    *error = std::string("the font ") + kFamily +
             " was not found: install the Debian package fonts-wqy-microhei "
             "(apt-get install fonts-wqy-microhei) or set PADDY_FONT to a font file";
  return "";
}

Font& Font::Default() {
  if (!gDefault) gDefault.reset(new Font());
  return *gDefault;
}

// References from Default() and handles from Handle() dangle after this, so callers must fetch
// them again.
void Font::SetFile(std::string path) {
  gSettingPath = std::move(path);
  gDefault.reset();
}

Font::Font() : mImpl(std::make_unique<Impl>()) {
  mPath = Locate(&mError);
  if (mPath.empty()) Log::Error(mError);
}

Font::~Font() {
  // gDefault is static and may be destroyed after SDL_ttf has shut down, when closing a font is no
  // longer allowed.
  if (TTF_WasInit())
    for (auto& [px, f] : mImpl->sizes)
      if (f) TTF_CloseFont(f);
}

void* Font::Handle(int pixelSize) {
  if (mPath.empty() || pixelSize <= 0) return nullptr;
  auto it = mImpl->sizes.find(pixelSize);
  if (it != mImpl->sizes.end()) return it->second;
  TTF_Font* f = nullptr;
  if (EnsureTtf()) {
    f = TTF_OpenFont(mPath.c_str(), pixelSize);
    if (!f) {
      Log::Error("font " + mPath + " could not be opened: " + TTF_GetError());
    } else {
      // Layout adds advances one character at a time; kerning would make runs disagree with it.
      TTF_SetFontKerning(f, 0);
      TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    }
  }
  // A failed open is kept as null too, so a size is tried and logged once, not at each
  // measurement.
  mImpl->sizes[pixelSize] = f;
  return f;
}

float Font::Advance(char32_t codePoint, int pixelSize) {
  // Size in the high half, character in the low: size 32 and 'A' (0x41) make 0x2000000041.
  uint64_t key = (static_cast<uint64_t>(pixelSize) << 32) | codePoint;
  auto it = mImpl->advances.find(key);
  if (it != mImpl->advances.end()) return it->second;
  // Without a handle or metrics a character counts as half its size, 12 for 24 pixels, so layout
  // still works.
  float advance = pixelSize * 0.5f;
  if (auto* f = static_cast<TTF_Font*>(Handle(pixelSize))) {
    int minx, maxx, miny, maxy, adv;
    if (TTF_GlyphMetrics32(f, codePoint, &minx, &maxx, &miny, &maxy, &adv) == 0) advance = static_cast<float>(adv);
  }
  mImpl->advances[key] = advance;
  return advance;
}

int Font::LineHeight(int pixelSize) {
  if (auto* f = static_cast<TTF_Font*>(Handle(pixelSize))) return TTF_FontLineSkip(f);
  return pixelSize;
}

int Font::Ascent(int pixelSize) {
  if (auto* f = static_cast<TTF_Font*>(Handle(pixelSize))) return TTF_FontAscent(f);
  return pixelSize;
}

}  // namespace engine
