// Rasterises SVG art with SDL_image (the loader the game uses) and reports what it drew.
// Usage: check_svg [--png OUTDIR] FILE.svg...
// Prints "name width height opaque%" per file and exits 1 when a file fails to load or draws
// next to nothing. With --png, writes each picture as OUTDIR/<name>.png for a contact sheet.
// Build: g++ -std=c++20 -O1 tools/check_svg.cpp $(pkg-config --cflags --libs SDL2_image) -o check_svg
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Share of pixels with more than a little alpha.
double OpaqueShare(SDL_Surface* s) {
  SDL_Surface* c = SDL_ConvertSurfaceFormat(s, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_LockSurface(c);
  long opaque = 0;
  for (int y = 0; y < c->h; ++y) {
    auto* row = static_cast<const Uint8*>(c->pixels) + y * c->pitch;
    for (int x = 0; x < c->w; ++x)
      if (row[x * 4 + 3] > 24) ++opaque;
  }
  SDL_UnlockSurface(c);
  double share = static_cast<double>(opaque) / (static_cast<double>(c->w) * c->h);
  SDL_FreeSurface(c);
  return share;
}

std::string Stem(const std::string& path) {
  size_t slash = path.find_last_of('/');
  std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  size_t dot = name.rfind('.');
  return dot == std::string::npos ? name : name.substr(0, dot);
}

}  // namespace

int main(int argc, char** argv) {
  std::string pngDir;
  std::vector<std::string> files;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--png" && i + 1 < argc)
      pngDir = argv[++i];
    else
      files.push_back(a);
  }
  int bad = 0;
  for (const auto& f : files) {
    SDL_Surface* s = IMG_Load(f.c_str());
    if (!s) {
      std::printf("FAIL %s: %s\n", f.c_str(), IMG_GetError());
      ++bad;
      continue;
    }
    double share = OpaqueShare(s);
    bool ok = s->w > 0 && s->h > 0 && share >= 0.08;
    std::printf("%s %s %d %d %.0f%%\n", ok ? "ok  " : "THIN", Stem(f).c_str(), s->w, s->h, share * 100);
    if (!ok) ++bad;
    if (!pngDir.empty()) IMG_SavePNG(s, (pngDir + "/" + Stem(f) + ".png").c_str());
    SDL_FreeSurface(s);
  }
  return bad ? 1 : 0;
}
