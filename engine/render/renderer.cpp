/*
 * Turns the current scene into a draw list and hands it to a backend: the attached one for frames,
 * a cached software one for pictures. Both routes go through BuildDrawList, which adds the world
 * entries first and the screen canvases after them, so canvases land on top. The attached backend,
 * the loop hook and the software cache are shared by the whole file.
 */
#include "engine/render/renderer.h"

#include <map>
#include <memory>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/platform.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/scene_order.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

RenderBackend* gAttached = nullptr;
GameLoop::HookId gHook = 0;
// Keyed by width and height; a backend stays here for reuse until ReleaseSoftware.
std::map<std::pair<int, int>, std::unique_ptr<RenderBackend>> gSoftware;

// Cameras and canvases read the screen's size: a picture of another size borrows it meanwhile.
class ScreenSizeScope {
 public:
  ScreenSizeScope(int w, int h) : mW(Screen::width), mH(Screen::height) {
    Screen::width = w;
    Screen::height = h;
  }
  ~ScreenSizeScope() {
    Screen::width = mW;
    Screen::height = mH;
  }

 private:
  int mW, mH;
};

// The context is taken by value, so the transform, clip, alpha and tint set here do not leak into
// the caller's next entry.
void DrawCanvas(Canvas* canvas, DrawContext ctx, int w, int h) {
  canvas->UpdateRect(w, h);
  ctx.worldToScreen = canvas->WorldToPixels(w, h);
  SceneOrder::WalkCanvas(canvas, [&](GameObject* go, float alpha, bool) {
    ctx.alpha = alpha;
    ctx.clip = RectMask2D::ClipFor(go, ctx.worldToScreen);
    for (Component* c : go->components()) {
      if (!c->enabled() || c->destroyed()) continue;
      if (auto* g = dynamic_cast<Graphic*>(c)) {
        // Tints of the object's Selectables multiply: two that return 0.5 for a channel give 0.25.
        ctx.tint = Color::white();
        // Walks the list in place: a vector per graphic per frame is too dear here.
        for (Component* other : go->components())
          if (!other->removed())
            if (auto* s = dynamic_cast<Selectable*>(other)) ctx.tint = ctx.tint * s->TintFor(g);
        g->DrawGraphic(ctx);
      } else if (auto* r = dynamic_cast<WorldRenderer*>(c)) {
        ctx.tint = Color::white();
        r->Draw(ctx);
      }
    }
  });
}

}  // namespace

void Renderer::BuildDrawList(DrawList& list, int w, int h) {
  ScreenSizeScope screen(w, h);
  list.Clear();
  Camera* cam = Camera::main();
  list.clearColor = cam ? cam->backgroundColor : Color(0, 0, 0, 1);
  SceneOrder order = SceneOrder::Collect();
  DrawContext ctx;
  ctx.list = &list;
  ctx.screenWidth = w;
  ctx.screenHeight = h;
  // Without a camera the world entries are skipped, canvases among them included; screen canvases
  // are still drawn.
  if (cam) {
    Affine2 camMap = cam->WorldToPixels(w, h);
    for (const WorldEntry& e : order.world) {
      if (e.renderer) {
        ctx.worldToScreen = camMap;
        ctx.alpha = 1;
        ctx.tint = Color::white();
        e.renderer->Draw(ctx);
      } else {
        DrawCanvas(e.canvas, ctx, w, h);
      }
    }
  }
  for (Canvas* c : order.screenCanvases) DrawCanvas(c, ctx, w, h);
}

void Renderer::Attach(RenderBackend* backend) {
  gAttached = backend;
  if (backend) {
    Screen::width = backend->width();
    Screen::height = backend->height();
  }
  // Hooked once and kept: after Attach(nullptr) the hook still runs, and DrawFrame returns at
  // once.
  if (!gHook) gHook = GameLoop::AddHook(LoopPhase::Draw, [] { DrawFrame(); });
}

RenderBackend* Renderer::attached() { return gAttached; }

void Renderer::DrawFrame() {
  if (!gAttached) return;
  static DrawList list;
  // Read again each frame so a resized window takes effect before cameras and canvases are fitted.
  Screen::width = gAttached->width();
  Screen::height = gAttached->height();
  BuildDrawList(list, Screen::width, Screen::height);
  gAttached->Draw(list);
  gAttached->Present();
}

namespace {
RenderBackend* SoftwareOf(int w, int h) {
  auto& slot = gSoftware[{w, h}];
  // A failed creation leaves the slot null, so the next call for that size tries again.
  if (!slot) slot = platform::CreatePictureBackend(w, h);
  return slot.get();
}
}  // namespace

PixelImage Renderer::Render(int w, int h) {
  RenderBackend* b = SoftwareOf(w, h);
  if (!b) return PixelImage();
  DrawList list;
  BuildDrawList(list, w, h);
  b->Draw(list);
  return b->ReadPixels();
}

bool Renderer::Screenshot(const std::string& file, int w, int h) {
  // One bad side replaces both: 500 x 0 uses the screen's size, not a width of 500.
  if (w <= 0 || h <= 0) {
    w = Screen::width;
    h = Screen::height;
  }
  RenderBackend* b = SoftwareOf(w, h);
  if (!b) return false;
  DrawList list;
  BuildDrawList(list, w, h);
  b->Draw(list);
  return b->SavePng(file);
}

void Renderer::ReleaseSoftware() { gSoftware.clear(); }

}  // namespace engine
