#include "engine/render/sdl_backend.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <thread>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"

namespace engine {

namespace {

constexpr int kPagePadding = 2;  // transparent gap so linear filtering never reads a neighbour
constexpr double kFrameCapSeconds = 1.0 / 60.0;

struct Region {
  int page = -1;
  int x = 0, y = 0, w = 0, h = 0;
};

struct Page {
  SDL_Texture* normal = nullptr;
  SDL_Texture* gray = nullptr;
};

struct TextEntry {
  SDL_Texture* texture = nullptr;
  int w = 0, h = 0;
  uint64_t lastFrame = 0;
};

SDL_Surface* Rasterise(const Sprite& s, float scale) {
  int w = std::max(1, static_cast<int>(std::nearbyint(s.width * scale)));
  int h = std::max(1, static_cast<int>(std::nearbyint(s.height * scale)));
  SDL_Surface* raw = nullptr;
  if (s.source() == Sprite::Source::Svg) {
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
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(g->pixels) + y * g->pitch);
    for (int x = 0; x < g->w; ++x) {
      uint32_t p = row[x];
      uint32_t r = (p >> 16) & 0xff, gg = (p >> 8) & 0xff, b = p & 0xff;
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
  std::vector<Page> pages;
  std::unordered_map<uint64_t, Region> regions;  // by sprite id
  std::unordered_map<std::string, TextEntry> texts;
  uint64_t frame = 0;
  uint64_t lastPresent = 0;
  ClipRect clip;
  int maxPage = 2048;

  void DropPages() {
    for (auto& p : pages) {
      SDL_DestroyTexture(p.normal);
      SDL_DestroyTexture(p.gray);
    }
    pages.clear();
    regions.clear();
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
  if (mImpl->renderer) SDL_DestroyRenderer(mImpl->renderer);
  if (mImpl->surface) SDL_FreeSurface(mImpl->surface);
  if (mImpl->window) SDL_DestroyWindow(mImpl->window);
}

namespace {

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
  // Pages of 2048 suit every renderer; a frame larger than that gets a page of its own.
  m.maxPage = 2048;
  m.white = MakeWhite(m.renderer);
  b->mArtScale = ReferenceArtScale(b->width(), b->height());
  Log::Info(std::string("window renderer ") + info.name + (b->mVsync ? ", vsync" : ", no vsync: frames capped at 60"));
  return b;
}

int SdlBackend::width() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
  return w;
}

int SdlBackend::height() const {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(mImpl->renderer, &w, &h);
  return h;
}

uint32_t SdlBackend::windowId() const { return mImpl->window ? SDL_GetWindowID(mImpl->window) : 0; }

std::string SdlBackend::name() const {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(mImpl->renderer, &info) != 0) return "?";
  return info.name;
}

void SdlBackend::SetArtScale(float scale) {
  if (scale == mArtScale) return;
  mArtScale = scale;
  mImpl->DropPages();
}

void SdlBackend::OnResized() { SetArtScale(ReferenceArtScale(width(), height())); }

// Rasterises every frame of the sprite's atlas that this backend has not got yet.
static void LoadAtlasFor(SdlBackend::Stats& stats, SDL_Renderer* renderer, int maxPage, std::vector<Page>& pages,
                         std::unordered_map<uint64_t, Region>& regions, const Sprite& wanted, float scale) {
  std::vector<const Sprite*> todo;
  if (wanted.atlas()) {
    for (const auto& s : wanted.atlas()->sprites())
      if (!regions.count(s->id())) todo.push_back(s.get());
  } else {
    todo.push_back(&wanted);
  }
  std::vector<SDL_Surface*> pictures;
  std::vector<PackItem> items;
  for (const Sprite* s : todo) {
    SDL_Surface* p = Rasterise(*s, scale);
    pictures.push_back(p);
    items.push_back({p ? p->w : 0, p ? p->h : 0});
  }
  stats.spritesRasterised += static_cast<int>(todo.size());
  PackResult packed = PackShelves(items, maxPage, kPagePadding);
  int firstPage = static_cast<int>(pages.size());
  std::vector<SDL_Surface*> pageSurfaces;
  for (const auto& size : packed.pageSizes)
    pageSurfaces.push_back(SDL_CreateRGBSurfaceWithFormat(0, size.w, size.h, 32, SDL_PIXELFORMAT_ARGB8888));
  for (size_t i = 0; i < todo.size(); ++i) {
    Region r;
    if (pictures[i] && packed.places[i].page >= 0) {
      const auto& pl = packed.places[i];
      SDL_Rect dst{pl.x, pl.y, pictures[i]->w, pictures[i]->h};
      SDL_BlitSurface(pictures[i], nullptr, pageSurfaces[pl.page], &dst);
      r = {firstPage + pl.page, pl.x, pl.y, pictures[i]->w, pictures[i]->h};
    }
    regions[todo[i]->id()] = r;
    if (pictures[i]) SDL_FreeSurface(pictures[i]);
  }
  for (SDL_Surface* ps : pageSurfaces) {
    SDL_Surface* gray = GrayCopy(ps);
    Page page{SDL_CreateTextureFromSurface(renderer, ps), SDL_CreateTextureFromSurface(renderer, gray)};
    for (SDL_Texture* t : {page.normal, page.gray}) {
      SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
      SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    }
    pages.push_back(page);
    SDL_FreeSurface(gray);
    SDL_FreeSurface(ps);
    ++stats.atlasPagesBuilt;
  }
}

namespace {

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
  if (it.angle != 0) return SDL_FRect{it.x, it.y, w, h};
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
  if (!src) src = &whole;
  float u0 = static_cast<float>(src->x) / tw, u1 = static_cast<float>(src->x + src->w) / tw;
  float v0 = static_cast<float>(src->y) / th, v1 = static_cast<float>(src->y + src->h) / th;
  if (it.flipX) std::swap(u0, u1);
  if (it.flipY) std::swap(v0, v1);
  float rad = it.angle * 3.14159265358979f / 180.0f;
  float cs = std::cos(rad), sn = std::sin(rad);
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
  const int indices[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(r, t, v, 4, indices, 6);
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
  SDL_SetTextureColorMod(t, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(t, a);
  int flip = (it.flipX ? SDL_FLIP_HORIZONTAL : 0) | (it.flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0)
    SDL_RenderCopyF(r, t, src, &dst);
  else
    SDL_RenderCopyExF(r, t, src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

}  // namespace

void SdlBackend::Draw(const DrawList& list) {
  auto& m = *mImpl;
  ++m.frame;
  SDL_Renderer* r = m.renderer;
  m.clip = ClipRect();
  SDL_RenderSetClipRect(r, nullptr);
  Color32 bg = list.clearColor.ToColor32();
  SDL_SetRenderDrawColor(r, bg.r, bg.g, bg.b, bg.a);
  SDL_RenderClear(r);
  Font& font = Font::Default();
  for (const DrawItem& it : list.items()) {
    if (it.color.a <= 0) continue;
    SetClip(r, m.clip, it.clip);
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
    if (reg == m.regions.end()) {
      LoadAtlasFor(mStats, r, m.maxPage, m.pages, m.regions, *it.sprite, mArtScale);
      reg = m.regions.find(it.sprite->id());
    }
    const Region& g = reg->second;
    if (g.page < 0) continue;
    // uv is measured from the sprite's top-left; the rasterised frame may be a pixel off its
    // exact size, so fractions are taken of the real one.
    SDL_Rect src{g.x + static_cast<int>(std::nearbyint(it.uv.u0 * g.w)),
                 g.y + static_cast<int>(std::nearbyint(it.uv.v0 * g.h)), 0, 0};
    src.w = g.x + static_cast<int>(std::nearbyint(it.uv.u1 * g.w)) - src.x;
    src.h = g.y + static_cast<int>(std::nearbyint(it.uv.v1 * g.h)) - src.y;
    if (src.w <= 0 || src.h <= 0) continue;
    SDL_FRect dst = Destination(it, it.w, it.h);
    const Page& page = m.pages[g.page];
    float gray = std::clamp(it.gray, 0.0f, 1.0f);
    // Opaque pixels mix exactly: the gray twin over the picture at the gray ratio.
    if (gray < 1) Copy(r, page.normal, &src, dst, it, it.color.a);
    if (gray > 0) Copy(r, page.gray, &src, dst, it, it.color.a * gray);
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

PixelImage SdlBackend::ReadPixels() {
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
  int w = width(), h = height();
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  bool ok = s && SDL_RenderReadPixels(mImpl->renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch) == 0 &&
            IMG_SavePNG(s, path.c_str()) == 0;
  if (!ok) Log::Error("screenshot " + path + " could not be written: " + SDL_GetError());
  if (s) SDL_FreeSurface(s);
  return ok;
}

}  // namespace engine
