// One frame of the farm on the real scene built by code, stepped by the frame loop with a virtual
// clock and the in-memory store, silently (no sound device is opened):
// - FarmFrame: the game logic alone, six growing plots counting down, twelve diving birds in
//   flight and the HUD (its last-online record and event countdown);
// - FarmFrameDrawn: a frame of the fresh farm (the farmer moving) stepped, built and drawn in a
//   540 x 960 window of SDL's offscreen driver, as the window draws every moving frame;
// - FarmFrameLookedAt: the same frame stepped, built and compared with the one on screen but not
//   drawn, as a resting window does at each look.
// CPU time is the whole process's (every thread: the GL driver draws on its own threads).
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
// The same source builds against an older tree (for before/after figures) without the presenter.
#if __has_include("engine/frame_presenter.h")
#include "engine/frame_presenter.h"
#define PADDY_HAS_PRESENTER 1
#endif
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/testing.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/game.h"
#include "game/scenes/game_scene.h"

namespace {

void FarmFrame(benchmark::State& state) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  engine::Audio::UseSilent();
  engine::ScopedMemoryPrefs prefs;
  engine::TestWorld world;
  App::Init();
  DataSave& d = App::DataManager().Data();
  d.landUpLv = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < DataSave::kLandCount; ++i) {
    d.landSeedLv[i] = 0;
    d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 100000LL * App::TIMERECORD_UNIT;
  }
  GameScene::Build();
  world.Frame();
  App::GameCtrl().timeRandomEventCur = 1e9f;  // the birds are sent by hand below
  Game* game = engine::GameObject::Find("Farm")->GetComponent<Game>();
  auto sendBirds = [game] {
    game->RandomEventDiveBirdExit();
    game->RandomEventDiveBirdEnter();
  };
  sendBirds();
  int frame = 0;
  for (auto _ : state) {
    engine::GameLoop::Step(1.0f / 60.0f);
    // The nearest tuft is about 0.6 s of flight away: send them again before any lands.
    if (++frame % 24 == 0) {
      state.PauseTiming();
      sendBirds();
      state.ResumeTiming();
    }
  }
  state.counters["birds"] = static_cast<double>(game->birdList.size());
}

// The fresh farm in a window; `draw` false compares each frame with the one shown instead.
void FarmInWindow(benchmark::State& state, bool draw) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
  engine::Audio::UseSilent();
  if (!engine::SdlBackend::InitVideo("offscreen")) return state.SkipWithError("no offscreen video driver");
  std::unique_ptr<engine::SdlBackend> window = engine::SdlBackend::CreateWindowed("bench", 540, 960, false);
  if (!window) return state.SkipWithError("no window renderer");
  window->frameCap = false;
  state.SetLabel(window->name());
  {
    engine::ScopedMemoryPrefs prefs;
    engine::TestWorld world;
    engine::Screen::width = 540;
    engine::Screen::height = 960;
    App::Init();
    GameScene::Build();
    world.Frame();
    App::GameCtrl().timeRandomEventCur = 1e9f;  // no rice buyer over the farm
#ifdef PADDY_HAS_PRESENTER
    engine::SdlBackend* backend = window.get();
    engine::FramePresenter presenter(
        [backend](const engine::Sprite& s, const engine::UvRect& uv) { return backend->IsOpaque(s, uv); });
#endif
    engine::DrawList list;
    for (int i = 0; i < 3; ++i) {  // pictures and steady texts are made once, before timing
      engine::GameLoop::Step(1.0f / 60.0f);
      engine::Renderer::BuildDrawList(list, 540, 960);
      window->Draw(list);
#ifdef PADDY_HAS_PRESENTER
      presenter.Presented(list);
#endif
    }
    int64_t changed = 0;
    for (auto _ : state) {
      engine::GameLoop::Step(1.0f / 60.0f);
      engine::Renderer::BuildDrawList(list, 540, 960);
      if (draw) {
        window->Draw(list);
        window->Present();
      } else {
#ifdef PADDY_HAS_PRESENTER
        changed += presenter.Changed(list);
#endif
      }
      benchmark::DoNotOptimize(list.items().data());
    }
    state.counters["items"] = static_cast<double>(list.items().size());
    if (!draw) state.counters["changed"] = static_cast<double>(changed) / static_cast<double>(state.iterations());
    engine::GameLoop::ResetWorld();
  }
  window.reset();
  engine::SdlBackend::QuitVideo();
}

void FarmFrameDrawn(benchmark::State& state) { FarmInWindow(state, true); }
#ifdef PADDY_HAS_PRESENTER
void FarmFrameLookedAt(benchmark::State& state) { FarmInWindow(state, false); }
#endif

}  // namespace

BENCHMARK(FarmFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true)->MeasureProcessCPUTime();
BENCHMARK(FarmFrameDrawn)->Unit(benchmark::kMillisecond)->MeasureProcessCPUTime();
#ifdef PADDY_HAS_PRESENTER
BENCHMARK(FarmFrameLookedAt)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime();
#endif
