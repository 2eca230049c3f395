#pragma once
// The game's one typeface (WenQuanYi Micro Hei, Debian package fonts-wqy-microhei) at any pixel
// size: where to find it, how wide each character is, and (for backends) the font handles.
#include <memory>
#include <string>

namespace engine {

// What text layout needs to know about a font; tests give a fake one.
class FontMetrics {
 public:
  virtual ~FontMetrics() = default;
  virtual float Advance(char32_t codePoint, int pixelSize) = 0;
  virtual int LineHeight(int pixelSize) = 0;
};

class Font : public FontMetrics {
 public:
  // The shared font. Looked up once: the setting (SetFile), then $PADDY_FONT, then fontconfig.
  static Font& Default();
  // Picks a file before first use (a setting of the app); resets the loaded sizes.
  static void SetFile(std::string path);
  // Where the font is, or "" with `error` saying what to install when it is missing.
  static std::string Locate(std::string* error);

  bool available() const { return !mPath.empty(); }
  const std::string& path() const { return mPath; }
  const std::string& error() const { return mError; }

  float Advance(char32_t codePoint, int pixelSize) override;
  int LineHeight(int pixelSize) override;
  int Ascent(int pixelSize);
  // The TTF_Font* of that size (opened on first use), or null when the font is missing.
  void* Handle(int pixelSize);

  ~Font() override;

 private:
  Font();
  struct Impl;
  std::unique_ptr<Impl> mImpl;
  std::string mPath;
  std::string mError;
};

}  // namespace engine
