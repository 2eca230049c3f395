#include "engine/render/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <thread>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "engine/log.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/font.h"
#include "engine/render/png_writer.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

namespace {

constexpr Color32 kBarColour{0x21, 0x1a, 0x17, 255};  // beside a picture scaled into a window
constexpr int kPagePadding = 2;  // transparent gap so linear filtering never reads a neighbour
constexpr double kFrameCapSeconds = 1.0 / 60.0;

constexpr int kOpacityCell = 8;  // pixels per side of one cell of a frame's opacity map

struct Region {
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;
  // One byte per cell of kOpacityCell pixels: 1 when every pixel in it is fully opaque.
  std::vector<uint8_t> opaque;
  int cellsX = 0, cellsY = 0;
};

// Which cells of a rasterised frame are opaque in every pixel.
void MapOpacity(SDL_Surface* s, Region& r) {
  r.cellsX = (s->w + kOpacityCell - 1) / kOpacityCell;
  r.cellsY = (s->h + kOpacityCell - 1) / kOpacityCell;
  r.opaque.assign(static_cast<size_t>(r.cellsX) * r.cellsY, 1);
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) + y * s->pitch);
    uint8_t* cells = &r.opaque[static_cast<size_t>(y / kOpacityCell) * r.cellsX];
    for (int x = 0; x < s->w; ++x)
      if ((row[x] >> 24) != 0xffu) cells[x / kOpacityCell] = 0;
  }
  SDL_UnlockSurface(s);
}

// The part of a frame a uv rectangle names, in the frame's own pixels.
SDL_Rect UvPixels(const Region& g, const UvRect& uv) {
  SDL_Rect r{static_cast<int>(std::nearbyint(uv.u0 * g.w)), static_cast<int>(std::nearbyint(uv.v0 * g.h)), 0, 0};
  r.w = static_cast<int>(std::nearbyint(uv.u1 * g.w)) - r.x;
  r.h = static_cast<int>(std::nearbyint(uv.v1 * g.h)) - r.y;
  return r;
}

struct TextEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint64_t lastFrame = 0;
};

// The caller frees the result; null means the picture could not be loaded. Sizes round to the
// nearest pixel, halves to even, and never below 1: 35 units at scale 1.5 are 52.5 and become 52.
SDL_Surface* Rasterise(const Sprite& s, float scale) {
  int w = std::max(1, static_cast<int>(std::nearbyint(s.width * scale)));
  int h = std::max(1, static_cast<int>(std::nearbyint(s.height * scale)));
  SDL_Surface* raw = nullptr;
  if (s.source() == Sprite::Source::Svg) {
    // For an SVG, data() is the document itself; otherwise it is a file path. The SVG loader
    // leaves the stream open, hence the close after it.
    SDL_RWops* rw = SDL_RWFromConstMem(s.data().data(), static_cast<int>(s.data().size()));
    raw = IMG_LoadSizedSVG_RW(rw, w, h);
    SDL_RWclose(rw);
  } else {
    raw = IMG_Load(s.data().c_str());
  }
  if (!raw) {
    Log::Error("sprite " + s.name() + " could not be rasterised: " + IMG_GetError());
    return nullptr;
  }
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  // Without blending the blit copies colour and alpha as they are, instead of mixing them with the
  // empty target.
  SDL_SetSurfaceBlendMode(raw, SDL_BLENDMODE_NONE);
  if (raw->w == w && raw->h == h) {
    SDL_BlitSurface(raw, nullptr, out, nullptr);
  } else {
    SDL_Surface* conv = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0);
    SDL_SetSurfaceBlendMode(conv, SDL_BLENDMODE_NONE);
    SDL_BlitScaled(conv, nullptr, out, nullptr);
    SDL_FreeSurface(conv);
  }
  SDL_FreeSurface(raw);
  return out;
}

// The same picture in grays of its own brightness; alpha is kept.
SDL_Surface* GrayCopy(SDL_Surface* src) {
  SDL_Surface* g = SDL_ConvertSurfaceFormat(src, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_LockSurface(g);
  for (int y = 0; y < g->h; ++y) {
    // Rows are stepped by pitch, since a surface may pad them beyond w * 4 bytes.
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + y * g->pitch);
    for (int x = 0; x < g->w; ++x) {
      uint32_t p = row[x];
      uint32_t r = (p >> 16) & 0xff, gg = (p >> 8) & 0xff, b = p & 0xff;
      // The weights add up to 256 and 128 rounds, so the shift divides back to a byte: white stays
      // 255, pure red becomes 77.
      uint32_t l = (77 * r + 150 * gg + 29 * b + 128) >> 8;
      row[x] = (p & 0xff000000u) | (l << 16) | (l << 8) | l;
    }
  }
  SDL_UnlockSurface(g);
  return g;
}

}  // namespace

struct SdlBackend::Impl {
  SDL_Window* window = nullptr;
  SDL_Surface* surface = nullptr;  // the software target
  SDL_Renderer* renderer = nullptr;
  SDL_Texture* white = nullptr;
  // Pages hold the frames the frames drawn so far used, as drawn and (on first gray use) gray.
  std::vector<SDL_Texture*> pages;
  std::unordered_map<uint64_t, Region> regions;      // by sprite id
  std::unordered_map<uint64_t, Region> grayRegions;  // by sprite id
  std::unordered_map<std::string, TextEntry> texts;
  uint64_t frame = 0;
  uint64_t lastPresent = 0;
  ClipRect clip;
  ClipRect area;  // the part of the target this frame draws (disabled: all of it)
  // A window draws into this texture and presents a copy of it: the screen's own buffer is not
  // kept between presents, and a frame that changed in one place redraws only that place.
  SDL_Texture* canvas = nullptr;
  int canvasW = 0, canvasH = 0;
  // Parts of a frame are drawn only on a GPU renderer: the software renderer samples a scaled copy
  // that a clip rectangle cuts differently from the whole one, so pictures are always drawn whole.
  bool drawsParts = false;
  bool onCanvas = false;     // this frame is drawn into the canvas
  bool canvasValid = false;  // the canvas holds the frame drawn last
  int maxPage = 2048;

  void DropPages() {
    for (SDL_Texture* p : pages) SDL_DestroyTexture(p);
    pages.clear();
    regions.clear();
    grayRegions.clear();
  }

  void DropTexts() {
    for (auto& [k, t] : texts) SDL_DestroyTexture(t.texture);
    texts.clear();
  }
};

SdlBackend::SdlBackend() : mImpl(std::make_unique<Impl>()) {}

SdlBackend::~SdlBackend() {
  mImpl->DropPages();
  mImpl->DropTexts();
  if (mImpl->white) SDL_DestroyTexture(mImpl->white);
  if (mImpl->canvas) SDL_DestroyTexture(mImpl->canvas);
  if (mImpl->renderer) SDL_DestroyRenderer(mImpl->renderer);
  if (mImpl->surface) SDL_FreeSurface(mImpl->surface);
  if (mImpl->window) SDL_DestroyWindow(mImpl->window);
}

namespace {

// Plain rectangles draw this texture tinted with their colour, so they share the path of pictures,
// turning included.
SDL_Texture* MakeWhite(SDL_Renderer* r) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(s, nullptr, 0xffffffffu);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return t;
}

}  // namespace

std::unique_ptr<SdlBackend> SdlBackend::CreateSoftware(int width, int height) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  b->mImpl->surface = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32,
                                                     SDL_PIXELFORMAT_ARGB8888);
  if (!b->mImpl->surface) {
    Log::Error(std::string("picture surface could not be made: ") + SDL_GetError());
    return nullptr;
  }
  b->mImpl->renderer = SDL_CreateSoftwareRenderer(b->mImpl->surface);
  if (!b->mImpl->renderer) {
    Log::Error(std::string("software renderer could not be made: ") + SDL_GetError());
    return nullptr;
  }
  b->mImpl->maxPage = 2048;
  b->mImpl->white = MakeWhite(b->mImpl->renderer);
  b->mArtScale = ReferenceArtScale(width, height);
  return b;
}

// The driver is only a hint for starting video; when video already runs, this returns true and the
// running driver stays.
bool SdlBackend::InitVideo(const char* driver) {
  if (driver) SDL_SetHint(SDL_HINT_VIDEODRIVER, driver);
  if (SDL_WasInit(SDL_INIT_VIDEO)) return true;
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("video could not start: ") + SDL_GetError());
    return false;
  }
  return true;
}

void SdlBackend::QuitVideo() {
  if (SDL_WasInit(SDL_INIT_VIDEO)) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SdlBackend> SdlBackend::CreateWindowed(const std::string& title, int width, int height,
                                                       bool vsync) {
  std::unique_ptr<SdlBackend> b(new SdlBackend());
  auto& m = *b->mImpl;
  m.window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!m.window) {
    Log::Error(std::string("window could not be opened: ") + SDL_GetError());
    return nullptr;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_RENDERER_ACCELERATED | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  m.renderer = SDL_CreateRenderer(m.window, -1, flags);
  if (!m.renderer) {
    Log::Warning(std::string("accelerated renderer unavailable (") + SDL_GetError() + "), drawing in software");
    m.renderer = SDL_CreateRenderer(m.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!m.renderer) {
    Log::Error(std::string("no renderer for the window: ") + SDL_GetError());
    return nullptr;
  }
  SDL_RendererInfo info;
  SDL_GetRendererInfo(m.renderer, &info);
  b->mVsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  m.drawsParts = (info.flags & SDL_RENDERER_SOFTWARE) == 0 && (info.flags & SDL_RENDERER_TARGETTEXTURE) != 0;
  // Pages of 2048 suit every renderer; a frame larger than that gets a page of its own.
  m.maxPage = 2048;
  m.white = MakeWhite(m.renderer);
  b->mArtScale = ReferenceArtScale(b->width(), b->height());
  Log::Info(std::string("window renderer ") + info.name + (b->mVsync ? ", vsync" : ", no vsync: frames capped at 60"));
  return b;
}

int SdlBackend::width() const {
  if (mLogicalW > 0) return mLogicalW;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
  return w;
}

int SdlBackend::height() const {
  if (mLogicalH > 0) return mLogicalH;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
  return h;
}

void SdlBackend::SetLogicalSize(int w, int h) {
  if (!mImpl->window || w <= 0 || h <= 0) return;
  // SDL scales drawing to the window, keeps the aspect, and hands mouse and touch positions back
  // in the picture's pixels.
  if (SDL_RenderSetLogicalSize(mImpl->renderer, w, h) != 0) {
    Log::Warning(std::string("the picture cannot be scaled to the window: ") + SDL_GetError());
    return;
  }
  mLogicalW = w;
  mLogicalH = h;
  SetArtScale(ReferenceArtScale(w, h));
}

uint32_t SdlBackend::windowId() const { return mImpl->window ? SDL_GetWindowID(mImpl->window) : 0; }

std::string SdlBackend::name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(mImpl->renderer, &info) != 0) return "?";
  return info.name;
}

// Pages were rasterised for the old scale, so they go and are rebuilt as sprites are drawn. Cached
// texts stay, because their key already holds their pixel size.
void SdlBackend::SetArtScale(float scale) {
  if (scale == mArtScale) return;
  mArtScale = scale;
  mImpl->DropPages();
}

void SdlBackend::OnResized() { SetArtScale(ReferenceArtScale(width(), height())); }

// The size a frame is rasterised at, as Rasterise makes it.
PackItem RasterSize(const Sprite& s, float scale) {
  return {std::max(1, static_cast<int>(std::nearbyint(s.width * scale))),
          std::max(1, static_cast<int>(std::nearbyint(s.height * scale)))};
}

// Rasterises the frames (their gray version with `gray`) and packs them into new pages just large
// enough to hold them. One page is staged at a time, and each picture only while it is copied in.
static void LoadSprites(SdlBackend::Stats& stats, SDL_Renderer* renderer, int maxPage, std::vector<SDL_Texture*>& pages,
                        std::unordered_map<uint64_t, Region>& regions, const std::vector<const Sprite*>& todo,
                        float scale, bool gray) {
  if (todo.empty()) return;
  std::vector<PackItem> items;
  for (const Sprite* s : todo) items.push_back(RasterSize(*s, scale));
  PackResult packed = PackShelves(items, maxPage, kPagePadding);
  const int firstPage = static_cast<int>(pages.size());
  for (const Sprite* s : todo) regions[s->id()] = Region();  // a frame that cannot be drawn is not tried again
  for (size_t p = 0; p < packed.pageSizes.size(); ++p) {
    const auto& size = packed.pageSizes[p];
    SDL_Surface* page = SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!page) {
      Log::Error(std::string("atlas page could not be made: ") + SDL_GetError());
      continue;
    }
    for (size_t i = 0; i < todo.size(); ++i) {
      const auto& pl = packed.places[i];
      if (pl.page != static_cast<int>(p)) continue;
      SDL_Surface* picture = Rasterise(*todo[i], scale);
      ++stats.spritesRasterised;
      if (!picture) continue;
      SDL_Rect dst{pl.x, pl.y, picture->w, picture->h};
      // Copied, not blended: blending onto the clear page would multiply every colour by its
      // alpha once here and again when drawn, turning soft edges (the growth glow) dark.
      SDL_SetSurfaceBlendMode(picture, SDL_BLENDMODE_NONE);
      SDL_BlitSurface(picture, nullptr, page, &dst);
      Region& r = regions[todo[i]->id()];
      r.page = firstPage + static_cast<int>(p);
      r.x = pl.x;
      r.y = pl.y;
      r.w = picture->w;
      r.h = picture->h;
      if (!gray) MapOpacity(picture, r);
      SDL_FreeSurface(picture);
    }
    if (gray) {
      SDL_Surface* g = GrayCopy(page);
      SDL_FreeSurface(page);
      page = g;
    }
    SDL_Texture* t = SDL_CreateTextureFromSurface(renderer, page);
    SDL_FreeSurface(page);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    pages.push_back(t);
    ++stats.atlasPagesBuilt;
  }
}

namespace {

// current is the renderer's present clip, and an equal wanted one costs no SDL call. A negative
// width or height becomes 0.
void SetClip(SDL_Renderer* r, ClipRect& current, const ClipRect& wanted) {
  if (current == wanted) return;
  current = wanted;
  if (!wanted.enabled) {
    SDL_RenderSetClipRect(r, nullptr);
  } else {
    SDL_Rect rect{wanted.x, wanted.y, std::max(0, wanted.w), std::max(0, wanted.h)};
    SDL_RenderSetClipRect(r, &rect);
  }
}

// Unturned quads snap to whole pixels edge by edge, so nine-slice pieces meet without seams.
SDL_FRect Destination(const DrawItem& it, float w, float h) {
  // Whole-pixel edges would not survive the turn, so turned quads keep their exact place.
  if (it.angle != 0) return SDL_FRect{it.x, it.y, w, h};
  // Rounding edges rather than widths keeps neighbours joined: a piece from 10.4 with width 5.3
  // ends at 15.7, drawn 10 to 16, and the next one starting at 15.7 also begins at 16.
  float x0 = std::nearbyint(it.x), y0 = std::nearbyint(it.y);
  float x1 = std::nearbyint(it.x + w), y1 = std::nearbyint(it.y + h);
  return SDL_FRect{x0, y0, x1 - x0, y1 - y0};
}

// A turned quad as two textured triangles: cheaper than turning a copy of the picture, which
// is what the software renderer does for a rotated copy.
void CopyTurned(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, const DrawItem& it,
                SDL_Color color) {
  int tw = 1, th = 1;
  SDL_QueryTexture(t, nullptr, nullptr, &tw, &th);
  SDL_Rect whole{0, 0, tw, th};
  // Null means the whole texture, as in SDL's own copy calls.
  if (!src) src = &whole;
  // Geometry takes texture positions as fractions: a region at x 512, 256 wide, on a 2048 page
  // runs from 0.25 to 0.375.
  float u0 = static_cast<float>(src->x) / tw, u1 = static_cast<float>(src->x + src->w) / tw;
  float v0 = static_cast<float>(src->y) / th, v1 = static_cast<float>(src->y + src->h) / th;
  // Swapping the texture edges mirrors the picture while the corners stay where they are.
  if (it.flipX) std::swap(u0, u1);
  if (it.flipY) std::swap(v0, v1);
  float rad = it.angle * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
  // With y down this turns clockwise: at 90 degrees about (0, 0), the point (1, 0) goes to (0, 1),
  // straight below.
  auto turn = [&](float x, float y) {
    float dx = x - it.cx, dy = y - it.cy;
    return SDL_FPoint{it.cx + dx * cs - dy * sn, it.cy + dx * sn + dy * cs};
  };
  SDL_Vertex v[4] = {
      {turn(dst.x, dst.y), color, {u0, v0}},
      {turn(dst.x + dst.w, dst.y), color, {u1, v0}},
      {turn(dst.x + dst.w, dst.y + dst.h), color, {u1, v1}},
      {turn(dst.x, dst.y + dst.h), color, {u0, v1}},
  };
  // Two triangles sharing the diagonal from the top-left to the bottom-right corner.
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, v, 4, indices, 6);
}

// Screen pixels a copy may reach past the visible span before it is cut whatever its sampling.
constexpr float kCutSlack = 256;

// One axis of a scaled copy cut to the visible span [lo, hi). The software renderer samples a
// scaled copy by its whole destination, so a cut keeps the same sampling only where source and
// destination both start on whole pixels at the copy's own ratio: the cut is made on that lattice
// (with a source pixel more on each side for the linear filter's neighbours). Where the lattice is
// too coarse to save anything, the copy is left whole, unless it reaches more than kCutSlack
// pixels past the span (a plain colour stretched over the screen): then it is cut at the span, the
// source rounded outwards. False when nothing of the copy can be seen.
bool CutAxis(int& s0, int& sLen, float& d0, float& dLen, float lo, float hi, bool flipped, bool cut) {
  if (d0 >= lo && d0 + dLen <= hi) return true;
  const float v0 = std::max(d0, lo), v1 = std::min(d0 + dLen, hi);
  if (v1 <= v0 || sLen <= 0 || dLen <= 0) return false;
  if (!cut) return true;
  const double per = static_cast<double>(dLen) / sLen;  // screen pixels per source pixel
  // Source offsets (from the start of the source span) seen at v0 and v1, flips mirrored.
  double a = (v0 - d0) / per, b = (v1 - d0) / per;
  if (flipped) {
    const double fa = sLen - b, fb = sLen - a;
    a = fa;
    b = fb;
  }
  int c0 = 0, c1 = sLen;
  const bool whole = d0 == std::floor(d0) && dLen == std::floor(dLen);
  if (whole) {
    const int g = std::gcd(static_cast<int>(dLen), sLen);
    const int q = sLen / g;  // source pixels of one lattice step
    c0 = std::max(0, static_cast<int>(std::floor((a - 1) / q)) * q);
    c1 = std::min(sLen, static_cast<int>(std::ceil((b + 1) / q)) * q);
  }
  auto place = [&](int from, int to, float& n0, float& n1) {
    const int lead = flipped ? sLen - to : from;  // source pixels before the cut, on screen order
    n0 = static_cast<float>(d0 + lead * per);
    n1 = static_cast<float>(d0 + (lead + (to - from)) * per);
  };
  float n0 = d0, n1 = d0 + dLen;
  if (whole) {
    place(c0, c1, n0, n1);
    // On the lattice the ends are whole pixels; rounding only removes float noise.
    n0 = std::nearbyint(n0);
    n1 = std::nearbyint(n1);
  }
  if (n0 < v0 - kCutSlack || n1 > v1 + kCutSlack) {
    n0 = v0;
    n1 = v1;
    c0 = std::max(0, static_cast<int>(std::floor(a)));
    c1 = std::min(sLen, static_cast<int>(std::ceil(b)));
    if (c1 <= c0) return false;
  }
  s0 += c0;
  sLen = c1 - c0;
  d0 = n0;
  dLen = n1 - n0;
  return true;
}

// The part of an unturned copy that can be seen in the target and its clip rectangle: SDL's
// software renderer would otherwise scale the whole copy into a picture of the full destination
// size first, however much of it lies off screen. False when nothing of it can be seen.
bool CutToTarget(SDL_Renderer* r, SDL_Texture* t, SDL_Rect& src, SDL_FRect& dst, const DrawItem& it) {
  SDL_RendererInfo info;
  // A GPU renderer clips without copies of its own: it is only spared what cannot be seen.
  const bool cut = SDL_GetRendererInfo(r, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  // The target's pixels: a canvas's, or the picture's logical size in a window that scales it.
  int tw = 0, th = 0;
  SDL_RenderGetLogicalSize(r, &tw, &th);
  if (tw <= 0 || th <= 0) SDL_GetRendererOutputSize(r, &tw, &th);
  float x0 = 0, y0 = 0, x1 = static_cast<float>(tw), y1 = static_cast<float>(th);
  if (SDL_RenderIsClipEnabled(r)) {
    SDL_Rect c;
    SDL_RenderGetClipRect(r, &c);
    x0 = std::max(x0, static_cast<float>(c.x));
    y0 = std::max(y0, static_cast<float>(c.y));
    x1 = std::min(x1, static_cast<float>(c.x + c.w));
    y1 = std::min(y1, static_cast<float>(c.y + c.h));
  }
  return CutAxis(src.x, src.w, dst.x, dst.w, x0, x1, it.flipX, cut) &&
         CutAxis(src.y, src.h, dst.y, dst.h, y0, y1, it.flipY, cut);
}

void Copy(SDL_Renderer* r, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, const DrawItem& it,
          float alpha) {
  Color32 c = it.color.ToColor32();
  uint8_t a = ColorByte(alpha);
  if (it.angle != 0) {
    SDL_SetTextureColorMod(t, 255, 255, 255);
    SDL_SetTextureAlphaMod(t, 255);
    CopyTurned(r, t, src, dst, it, SDL_Color{c.r, c.g, c.b, a});
    return;
  }
  SDL_Rect part{0, 0, 0, 0};
  if (src) {
    part = *src;
  } else {
    SDL_QueryTexture(t, nullptr, nullptr, &part.w, &part.h);
  }
  SDL_FRect seen = dst;
  if (!CutToTarget(r, t, part, seen, it)) return;
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, a);
  int flip = (it.flipX ? SDL_FLIP_HORIZONTAL : 0) | (it.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0)
    SDL_RenderCopyF(r, t, &part, &seen);
  else
    SDL_RenderCopyExF(r, t, &part, &seen, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

void SdlBackend::LoadMissing(const DrawList& list) {
  auto& m = *mImpl;
  std::vector<const Sprite*> normal, gray;
  std::unordered_set<uint64_t> seen, seenGray;
  for (const DrawItem& it : list.items()) {
    if (it.kind != DrawItem::Kind::Quad || !it.sprite || it.color.a <= 0) continue;
    const uint64_t id = it.sprite->id();
    if (it.gray < 1 && !m.regions.count(id) && seen.insert(id).second) normal.push_back(it.sprite);
    // The size of a frame's part is measured on its drawn picture, so that one is made too.
    if (it.gray > 0 && !m.regions.count(id) && seen.insert(id).second) normal.push_back(it.sprite);
    if (it.gray > 0 && !m.grayRegions.count(id) && seenGray.insert(id).second) gray.push_back(it.sprite);
  }
  LoadSprites(mStats, m.renderer, m.maxPage, m.pages, m.regions, normal, mArtScale, false);
  LoadSprites(mStats, m.renderer, m.maxPage, m.pages, m.grayRegions, gray, mArtScale, true);
}

void SdlBackend::Draw(const DrawList& list) { DrawArea(list, nullptr); }

void SdlBackend::DrawPart(const DrawList& list, const ClipRect& area) { DrawArea(list, area.enabled ? &area : nullptr); }

// Where a window draws this frame. A frame that changed in a small part is drawn into the canvas,
// only in that part when the canvas holds the frame before (true then); the copy of the canvas to
// the screen costs about a frame of its own under software GL, so a frame that changed in more
// than half of the screen is drawn whole straight onto the screen, and the canvas is stale.
bool SdlBackend::UseCanvas(const ClipRect* area) {
  auto& m = *mImpl;
  if (!m.window || !m.drawsParts) return false;
  SDL_SetRenderTarget(m.renderer, nullptr);
  m.onCanvas = false;
  const int w = width(), h = height();  // the picture's pixels (its logical size when it has one)
  if (!area || 2LL * area->w * area->h > static_cast<long long>(w) * h) {
    m.canvasValid = false;
    return false;
  }
  if (!m.canvas || m.canvasW != w || m.canvasH != h) {
    if (m.canvas) SDL_DestroyTexture(m.canvas);
    m.canvas = SDL_CreateTexture(m.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    m.canvasW = w;
    m.canvasH = h;
    m.canvasValid = false;
    if (!m.canvas) {
      Log::Warning(std::string("no canvas texture (") + SDL_GetError() + "): every frame is drawn whole");
      m.drawsParts = false;
      return false;
    }
    SDL_SetTextureBlendMode(m.canvas, SDL_BLENDMODE_NONE);
    SDL_SetTextureScaleMode(m.canvas, SDL_ScaleModeNearest);  // copied pixel for pixel
  }
  SDL_SetRenderTarget(m.renderer, m.canvas);
  m.onCanvas = true;
  const bool kept = m.canvasValid;
  m.canvasValid = true;
  return kept;
}

namespace {

ClipRect Intersect(const ClipRect& a, const ClipRect& b) {
  if (!a.enabled) return b;
  if (!b.enabled) return a;
  ClipRect c;
  c.enabled = true;
  c.x = std::max(a.x, b.x);
  c.y = std::max(a.y, b.y);
  c.w = std::max(0, std::min(a.x + a.w, b.x + b.w) - c.x);
  c.h = std::max(0, std::min(a.y + a.h, b.y + b.h) - c.y);
  return c;
}

}  // namespace

void SdlBackend::DrawArea(const DrawList& list, const ClipRect* area) {
  auto& m = *mImpl;
  ++m.frame;
  SDL_Renderer* r = m.renderer;
  const bool kept = UseCanvas(area);
  m.clip = ClipRect();
  SDL_RenderSetClipRect(r, nullptr);
  Color32 bg = list.clearColor.ToColor32();
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
  m.area = ClipRect();
  if (area && kept) {
    ClipRect screen{0, 0, width(), height(), true};
    m.area = Intersect(*area, screen);
    SDL_Rect a{m.area.x, m.area.y, m.area.w, m.area.h};
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_NONE);
    if (a.w > 0 && a.h > 0) SDL_RenderFillRect(r, &a);
  } else if (mLogicalW > 0 && !m.onCanvas) {
    // Clearing takes the whole window: the bars beside a scaled picture are dark, the picture's
    // own area gets the clear colour.
    SDL_SetRenderDrawColor(r, kBarColour.r, kBarColour.g, kBarColour.b, 255);
    SDL_RenderClear(r);
    SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
    SDL_RenderFillRect(r, nullptr);
  } else {
    SDL_RenderClear(r);
  }
  LoadMissing(list);
  Font& font = Font::Default();
  for (const DrawItem& it : list.items()) {
    if (it.color.a <= 0) continue;
    const ClipRect clip = Intersect(it.clip, m.area);
    if (clip.enabled && (clip.w <= 0 || clip.h <= 0)) {
      // Outside the part drawn: a text run it shows still counts as used.
      if (it.kind == DrawItem::Kind::Text) {
        auto found = m.texts.find(std::to_string(it.pixelSize) + '\x1f' + it.text);
        if (found != m.texts.end()) found->second.lastFrame = m.frame;
      }
      continue;
    }
    SetClip(r, m.clip, clip);
    if (it.kind == DrawItem::Kind::Text) {
      if (it.text.empty() || it.pixelSize <= 0) continue;
      std::string key = std::to_string(it.pixelSize) + '\x1f' + it.text;
      auto found = m.texts.find(key);
      if (found == m.texts.end()) {
        TextEntry e;
        if (auto* f = static_cast<TTF_Font*>(font.Handle(it.pixelSize))) {
          SDL_Surface* s = TTF_RenderUTF8_Blended(f, it.text.c_str(), SDL_Color{255, 255, 255, 255});
          if (s) {
            e.texture = SDL_CreateTextureFromSurface(r, s);
            SDL_SetTextureBlendMode(e.texture, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(e.texture, SDL_ScaleModeLinear);
            e.w = s->w;
            e.h = s->h;
            SDL_FreeSurface(s);
            ++mStats.textRunsRendered;
          }
        }
        found = m.texts.emplace(std::move(key), e).first;
      }
      TextEntry& e = found->second;
      e.lastFrame = m.frame;
      if (!e.texture) continue;
      SDL_FRect dst = Destination(it, e.w * it.scaleX, e.h * it.scaleY);
      Copy(r, e.texture, nullptr, dst, it, it.color.a);
      continue;
    }
    if (!it.sprite) {
      SDL_FRect dst = Destination(it, it.w, it.h);
      Copy(r, m.white, nullptr, dst, it, it.color.a);
      continue;
    }
    auto reg = m.regions.find(it.sprite->id());
    if (reg == m.regions.end()) continue;
    const Region& g = reg->second;
    if (g.page < 0) continue;
    // uv is measured from the sprite's top-left; the rasterised frame may be a pixel off its
    // exact size, so fractions are taken of the real one.
    SDL_Rect src = UvPixels(g, it.uv);
    if (src.w <= 0 || src.h <= 0) continue;
    SDL_FRect dst = Destination(it, it.w, it.h);
    float gray = std::clamp(it.gray, 0.0f, 1.0f);
    // Opaque pixels mix exactly: the gray twin over the picture at the gray ratio.
    if (gray < 1) {
      SDL_Rect at{src.x + g.x, src.y + g.y, src.w, src.h};
      Copy(r, m.pages[g.page], &at, dst, it, it.color.a);
    }
    if (gray > 0) {
      auto twin = m.grayRegions.find(it.sprite->id());
      if (twin == m.grayRegions.end() || twin->second.page < 0) continue;
      SDL_Rect at{src.x + twin->second.x, src.y + twin->second.y, src.w, src.h};
      Copy(r, m.pages[twin->second.page], &at, dst, it, it.color.a * gray);
    }
  }
  // Texts that were not drawn for a while give their textures back.
  for (auto it = m.texts.begin(); it != m.texts.end();) {
    if (m.frame - it->second.lastFrame > static_cast<uint64_t>(textKeepFrames)) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = m.texts.erase(it);
    } else {
      ++it;
    }
  }
  mStats.textRunsCached = static_cast<int>(m.texts.size());
}

void SdlBackend::Present() {
  auto& m = *mImpl;
  if (!m.window) return;
  if (m.onCanvas) {
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_RenderSetClipRect(m.renderer, nullptr);
    m.clip = ClipRect();
    if (mLogicalW > 0) {  // the bars beside the scaled picture
      SDL_SetRenderDrawColor(m.renderer, kBarColour.r, kBarColour.g, kBarColour.b, 255);
      SDL_RenderClear(m.renderer);
    }
    SDL_RenderCopy(m.renderer, m.canvas, nullptr, nullptr);
  }
  SDL_RenderPresent(m.renderer);
  if (!mVsync && frameCap) {
    // No vsync: hold the frame to 60 per second instead of spinning the CPU.
    uint64_t freq = SDL_GetPerformanceFrequency();
    uint64_t due = m.lastPresent + static_cast<uint64_t>(kFrameCapSeconds * static_cast<double>(freq));
    uint64_t now = SDL_GetPerformanceCounter();
    if (m.lastPresent != 0 && now < due) SDL_Delay(static_cast<Uint32>((due - now) * 1000 / freq));
    m.lastPresent = SDL_GetPerformanceCounter();
  }
}

bool SdlBackend::IsOpaque(const Sprite& sprite, const UvRect& uv) const {
  auto found = mImpl->regions.find(sprite.id());
  if (found == mImpl->regions.end() || found->second.page < 0) return false;
  const Region& g = found->second;
  SDL_Rect r = UvPixels(g, uv);
  if (r.w < 0) r.x += r.w, r.w = -r.w;  // a flipped uv names the same pixels
  if (r.h < 0) r.y += r.h, r.h = -r.h;
  if (r.w == 0 || r.h == 0 || r.x < 0 || r.y < 0 || r.x + r.w > g.w || r.y + r.h > g.h) return false;
  for (int cy = r.y / kOpacityCell; cy <= (r.y + r.h - 1) / kOpacityCell; ++cy)
    for (int cx = r.x / kOpacityCell; cx <= (r.x + r.w - 1) / kOpacityCell; ++cx)
      if (!g.opaque[static_cast<size_t>(cy) * g.cellsX + cx]) return false;
  return true;
}

PixelImage SdlBackend::ReadPixels() {
  if (mImpl->onCanvas) SDL_SetRenderTarget(mImpl->renderer, mImpl->canvas);  // the frame drawn last
  PixelImage img;
  img.width = width();
  img.height = height();
  std::vector<uint32_t> raw(static_cast<size_t>(img.width) * img.height);
  if (SDL_RenderReadPixels(mImpl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, raw.data(), img.width * 4) != 0) {
    Log::Error(std::string("pixels could not be read back: ") + SDL_GetError());
    return PixelImage();
  }
  img.pixels.resize(raw.size());
  for (size_t i = 0; i < raw.size(); ++i) {
    uint32_t p = raw[i];
    img.pixels[i] = Color32{static_cast<uint8_t>(p >> 16), static_cast<uint8_t>(p >> 8), static_cast<uint8_t>(p),
                            static_cast<uint8_t>(p >> 24)};
  }
  return img;
}

bool SdlBackend::SavePng(const std::string& path) {
  auto& m = *mImpl;
  std::string error;
  bool ok = false;
  if (m.surface) {
    // A picture: the target itself is written, row by row.
    SDL_RenderFlush(m.renderer);
    ok = SDL_LockSurface(m.surface) == 0;
    if (ok) {
      ok = PngWriter::Write(path, m.surface->pixels, m.surface->w, m.surface->h, m.surface->pitch, &error);
      SDL_UnlockSurface(m.surface);
    } else {
      error = SDL_GetError();
    }
  } else {
    if (m.onCanvas) SDL_SetRenderTarget(m.renderer, m.canvas);  // the frame drawn last
    const int w = width(), h = height();
    std::vector<uint32_t> pixels(static_cast<size_t>(w) * h);
    ok = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    if (!ok) error = SDL_GetError();
    if (ok) ok = PngWriter::Write(path, pixels.data(), w, h, w * 4, &error);
  }
  if (!ok) Log::Error("screenshot " + path + " could not be written: " + error);
  return ok;
}

}  // namespace engine
