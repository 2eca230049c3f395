#include "engine/web/web_canvas_backend.h"

#include <algorithm>
#include <cmath>

#include "engine/log.h"
#include "engine/render/atlas_packer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/web/browser.h"

namespace engine {

namespace {
constexpr int kMaxPage = 2048;
constexpr int kPagePadding = 2;
}  // namespace

WebCanvasBackend::WebCanvasBackend() { OnResized(); }

void WebCanvasBackend::OnResized() {
  mWidth = std::max(1, paddy_canvas_width());
  mHeight = std::max(1, paddy_canvas_height());
  const float scale = ReferenceArtScale(mWidth, mHeight);
  if (scale != mArtScale) mKnown.clear();  // the next frames send their atlases again at the new scale
  mArtScale = scale;
}

bool WebCanvasBackend::SavePng(const std::string&) {
  Log::Warning("the browser takes its own screenshots of the canvas");
  return false;
}

// Packs every frame of the sprite's atlas not yet on the page (as the desktop backend does) and
// hands the SVG texts to the browser with their places.
void WebCanvasBackend::LoadAtlasFor(const Sprite& wanted) {
  std::vector<const Sprite*> todo;
  if (wanted.atlas()) {
    for (const auto& s : wanted.atlas()->sprites())
      if (!mKnown.count(s->id())) todo.push_back(s.get());
  } else {
    todo.push_back(&wanted);
  }
  std::vector<PackItem> items;
  for (const Sprite* s : todo) {
    const bool svg = s->source() == Sprite::Source::Svg;
    items.push_back({svg ? std::max(1, static_cast<int>(std::nearbyint(s->width * mArtScale))) : 0,
                     svg ? std::max(1, static_cast<int>(std::nearbyint(s->height * mArtScale))) : 0});
  }
  const PackResult packed = PackShelves(items, kMaxPage, kPagePadding);
  const int firstPage = mNextPage;
  for (const auto& size : packed.pageSizes) {
    paddy_atlas_page(mNextPage++, size.w, size.h);
    ++mStats.atlasPagesBuilt;
  }
  for (size_t i = 0; i < todo.size(); ++i) {
    mKnown[todo[i]->id()] = true;
    const auto& place = packed.places[i];
    if (place.page < 0) {
      if (todo[i]->source() != Sprite::Source::Svg) Log::Warning("sprite " + todo[i]->name() + ": only SVG art is drawn in the browser");
      continue;
    }
    const std::string& svg = todo[i]->data();
    paddy_atlas_sprite(static_cast<double>(todo[i]->id()), firstPage + place.page, place.x, place.y, items[i].w,
                       items[i].h, svg.data(), static_cast<int>(svg.size()));
    ++mStats.spritesRasterised;
  }
}

// One item as kDrawStride floats:
//   0 kind (0 quad, 1 text)  1 sprite id (0 none)  2-5 uv  6-9 x y w h  10-12 angle cx cy
//   13 flipX  14 flipY  15-18 colour  19 gray  20 clip on  21-24 clip x y w h
//   25 text index  26 pixel size  27 unused (scaleX and scaleY ride in w and h of a text: see below)
void WebCanvasBackend::Draw(const DrawList& list) {
  mItems.clear();
  mTexts.clear();
  int count = 0;
  for (const DrawItem& it : list.items()) {
    if (it.color.a <= 0) continue;
    float spriteId = 0;
    if (it.kind == DrawItem::Kind::Text) {
      if (it.text.empty() || it.pixelSize <= 0) continue;
    } else if (it.sprite) {
      if (!mKnown.count(it.sprite->id())) LoadAtlasFor(*it.sprite);
      spriteId = static_cast<float>(it.sprite->id());
    }
    const bool text = it.kind == DrawItem::Kind::Text;
    const float values[web::kDrawStride] = {
        text ? 1.0f : 0.0f, spriteId, it.uv.u0, it.uv.v0, it.uv.u1, it.uv.v1, it.x, it.y,
        text ? it.scaleX : it.w, text ? it.scaleY : it.h, it.angle, it.cx, it.cy,
        it.flipX ? 1.0f : 0.0f, it.flipY ? 1.0f : 0.0f, it.color.r, it.color.g, it.color.b, it.color.a, it.gray,
        it.clip.enabled ? 1.0f : 0.0f, static_cast<float>(it.clip.x), static_cast<float>(it.clip.y),
        static_cast<float>(it.clip.w), static_cast<float>(it.clip.h),
        text ? static_cast<float>(mTexts.size() / 2) : -1.0f, static_cast<float>(it.pixelSize), 0.0f};
    mItems.insert(mItems.end(), values, values + web::kDrawStride);
    if (text) {
      mTexts.push_back(static_cast<int32_t>(reinterpret_cast<uintptr_t>(it.text.data())));
      mTexts.push_back(static_cast<int32_t>(it.text.size()));
    }
    ++count;
  }
  const Color& c = list.clearColor;
  paddy_canvas_draw(mItems.data(), count, mTexts.data(), c.r, c.g, c.b, c.a);
}

}  // namespace engine
