// One farm-like frame at 540 x 960: about 150 world sprites, 40 UI images and 30 texts of which
// 5 change every frame, drawn by the software renderer and by the accelerated renderer in a
// window of SDL's offscreen driver. Each iteration builds the draw list and draws it. CPU time
// is the whole process's (every thread: the GL driver draws on its own threads).
#include <benchmark/benchmark.h>
#include <fmt/format.h>

#include <string>
#include <vector>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sprite_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

// The rectangle is inset by 2 on each side because its 4-wide stroke is centred on the edge: for
// 64 x 64 it is 60 x 60 at (2, 2), and the outline reaches exactly from 0 to 64. The extra text
// lands inside the root tag straight after the height, so it must bring its own leading space.
std::string Svg(int w, int h, const char* fill, const char* extra = "") {
  return fmt::format(
      "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"{0}\" height=\"{1}\"{4}><rect x=\"2\" y=\"2\" "
      "width=\"{2}\" height=\"{3}\" rx=\"12\" fill=\"{5}\" stroke=\"#4e342e\" stroke-width=\"4\"/></svg>",
      w, h, w - 4, h - 4, extra, fill);
}

// The constructor puts the scene's objects into the engine's world, not into this struct, which
// keeps only the atlas and plain pointers to the texts that change. Those pointers hold until the
// world is reset, so Tick must not run after that.
struct Farm {
  SpriteAtlas atlas{"bench"};
  std::vector<Text*> changing;
  int frame = 0;

  Farm() {
    atlas.AddSvg("sky", Svg(720, 1280, "#b3e5fc"));
    const char* fills[] = {"#7cb342", "#558b2f", "#fbc02d", "#8d6e63", "#4fc3f7", "#ffca28"};
    // Six sizes, from 60 x 50 for s0 to 160 x 125 for s5.
    for (int i = 0; i < 6; ++i) atlas.AddSvg(fmt::format("s{}", i), Svg(60 + 20 * i, 50 + 15 * i, fills[i]));
    atlas.AddSvg("panel", Svg(64, 64, "#fff8e1", " data-border=\"20 20 20 20\""));

    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    auto* sky = GameObject::Create("sky")->AddComponent<SpriteRenderer>();
    sky->sprite = atlas.GetSprite("sky");
    sky->sortingOrder = -100;
    // With the sky this makes 150 sprites. They fill a grid of ten columns, the row coming from
    // integer division: i = 148 is column 8, row 14, at about (2.4, 5.0). Every seventh one is
    // tilted by 15 degrees.
    for (int i = 0; i < 149; ++i) {
      auto* go = GameObject::Create(fmt::format("sprite{}", i));
      go->transform()->SetPosition({-3.2f + (i % 10) * 0.7f, -5.5f + (i / 10) * 0.75f, 0});
      go->transform()->SetLocalEulerAngles({0, 0, static_cast<float>(i % 7 == 0 ? 15 : 0)});
      auto* sr = go->AddComponent<SpriteRenderer>();
      sr->sprite = atlas.GetSprite(fmt::format("s{}", i % 6));
      sr->sortingOrder = i % 5;
    }
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    // Every fourth image is a wide sliced panel, so 10 panels and 30 plain pictures, in five rows
    // of eight.
    for (int i = 0; i < 40; ++i) {
      auto* go = GameObject::Create(fmt::format("img{}", i), root->transform());
      auto* rt = go->AddComponent<RectTransform>();
      rt->sizeDelta = {i % 4 == 0 ? 300.0f : 88.0f, 88};
      rt->SetAnchoredPosition({-300.0f + (i % 8) * 85, -500.0f + (i / 8) * 220});
      auto* img = go->AddComponent<Image>();
      img->sprite = atlas.GetSprite(i % 4 == 0 ? std::string("panel") : fmt::format("s{}", i % 6));
      img->type = i % 4 == 0 ? Image::Type::Sliced : Image::Type::Simple;
    }
    // Even and odd texts go to opposite columns, so neighbours in one column are 76 apart and
    // their 50-high boxes do not overlap.
    for (int i = 0; i < 30; ++i) {
      auto* go = GameObject::Create(fmt::format("txt{}", i), root->transform());
      auto* rt = go->AddComponent<RectTransform>();
      rt->sizeDelta = {300, 50};
      rt->SetAnchoredPosition({-200.0f + (i % 2) * 400, -560.0f + i * 38});
      auto* t = go->AddComponent<Text>();
      t->fontSize = 28;
      t->SetText(i % 3 == 0 ? fmt::format("等级{} <color=#e53935>+100</color>", i) : "稻香小农场 收获");
      if (i < 5) changing.push_back(t);
    }
  }

  // The number stays within 10 to 59, so the text keeps its length. Frame 1 gives 00:11 to 00:15
  // and frame 2 gives 00:12 to 00:16: each text differs from its last one, and the strings repeat
  // after 50 frames.
  void Tick() {
    ++frame;
    for (size_t i = 0; i < changing.size(); ++i)
      changing[i]->SetText(fmt::format("00:{}", 10 + (frame + static_cast<int>(i)) % 50));
  }
};

void DrawLoop(benchmark::State& state, RenderBackend& backend) {
  Farm farm;
  DrawList list;
  for (int i = 0; i < 3; ++i) {  // atlases and the steady texts are made once, before timing
    farm.Tick();
    Renderer::BuildDrawList(list, 540, 960);
    backend.Draw(list);
  }
  for (auto _ : state) {
    farm.Tick();
    Renderer::BuildDrawList(list, 540, 960);
    backend.Draw(list);
    backend.Present();
    benchmark::DoNotOptimize(list.items().data());
  }
  state.counters["items"] = static_cast<double>(list.items().size());
  // The library may call a benchmark function several times while it settles the iteration count;
  // without the reset each call would add another farm to the last. The item count is read before
  // this.
  GameLoop::ResetWorld();
}

void BM_DrawFrameSoftware(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Warning);
  auto backend = SdlBackend::CreateSoftware(540, 960);
  // Returning here keeps the null backend from being dereferenced below.
  if (!backend) return state.SkipWithError("no software renderer");
  DrawLoop(state, *backend);
}
BENCHMARK(BM_DrawFrameSoftware)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

void BM_DrawFrameAccelerated(benchmark::State& state) {
  Log::SetMinLevel(LogLevel::Warning);
  if (!SdlBackend::InitVideo("offscreen")) return state.SkipWithError("no offscreen video driver");
  // Vsync off: the frame cap would measure the cap, not the drawing.
  auto backend = SdlBackend::CreateWindowed("bench", 540, 960, false);
  if (!backend) return state.SkipWithError("no window renderer");
  backend->frameCap = false;
  // The label shows in the results which renderer the figures belong to.
  state.SetLabel(backend->name());
  DrawLoop(state, *backend);
}
BENCHMARK(BM_DrawFrameAccelerated)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();

}  // namespace
