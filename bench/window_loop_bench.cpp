// The window loop's cost over real time: the real farm in a 540 x 960 window of SDL's offscreen
// driver (Mesa's software GL here, as under Xvfb), run by the frame driver for a few seconds of
// the steady clock, sleeping until each wake-up as the window does. Each case reports the share
// of one core the whole process used (every thread) and the frames stepped and drawn:
// - StillFarm: nothing moves (ambient motion paused, no event): the loop rests;
// - GrowingCountdowns: six plots growing, their countdowns turning once a second, nothing else;
// - AmbientOnly: the farmer's idle loops, drawn in every frame (at 60, or at a calmer 30 or 20
//   frames a second: what drawing ambient motion at a smooth lower rate would cost);
// - BirdEvent: the birds' flight onto six growing plots, ambient motion paused;
// each moving case drawn where it changed, as the window does, and (...DrawnWhole) whole.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <memory>
#include <thread>

// The same source builds against an older tree (for before/after figures) without the driver.
#if __has_include("engine/frame_driver.h")
#include "engine/ambient_motion.h"
#include "engine/application.h"
#include "engine/audio.h"
#include "engine/clock.h"
#include "engine/frame_driver.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_backend.h"
#include "engine/testing.h"
#include "engine/tween.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/game.h"
#include "game/scenes/game_scene.h"

namespace {

double CpuSeconds() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
         static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

class WindowHost : public engine::FrameDriver::Host {
 public:
  explicit WindowHost(engine::SdlBackend* window, bool parts) : mWindow(window), mParts(parts) {}
  void Step(float dt) override { engine::GameLoop::Step(dt); }
  void Build(engine::DrawList& list) override { engine::Renderer::BuildDrawList(list, 540, 960); }
  void Show(const engine::DrawList& list) override {
    mWindow->Draw(list);
    mWindow->Present();
  }
  void ShowPart(const engine::DrawList& list, const engine::ClipRect& area) override {
    if (mParts)
      mWindow->DrawPart(list, area);
    else
      mWindow->Draw(list);
    mWindow->Present();
  }
  bool InMotion() override { return engine::Tweens::PlayingCount() > 0; }  // as the window's

 private:
  engine::SdlBackend* mWindow;
  bool mParts;
};

enum class Case { Still, Countdowns, Ambient, Birds };

void RunFor(engine::FrameDriver& driver, double seconds) {
  const double end = Now() + seconds;
  for (double now = Now(); now < end; now = Now()) {
    const engine::FrameDriver::TickResult t = driver.Tick(now);
    std::this_thread::sleep_for(std::chrono::duration<double>(std::max(0.0, std::min(t.wakeAt, end) - Now())));
  }
}

void WindowLoop(benchmark::State& state, Case what, double seconds, double fps = 60, bool parts = true) {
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
    if (what == Case::Birds || what == Case::Countdowns) {
      DataSave& d = App::DataManager().Data();
      d.landUpLv = {0, 0, 0, 0, 0, 0};
      for (int i = 0; i < DataSave::kLandCount; ++i) {
        d.landSeedLv[i] = 0;
        d.landSeedTimeRecord[i] = engine::Clock::UtcTicks() + 100000LL * App::TIMERECORD_UNIT;
      }
    }
    GameScene::Build();
    world.Frame();
    App::GameCtrl().timeRandomEventCur = 1e9f;  // no event but the one sent below
    engine::FramePacing pacing;
    pacing.ambientPauseAfter = 0;
    pacing.framePeriod = 1 / fps;
    engine::SdlBackend* backend = window.get();
    WindowHost host(backend, parts);
    engine::FrameDriver driver(host, pacing, [backend](const engine::Sprite& s, const engine::UvRect& uv) {
      return backend->IsOpaque(s, uv);
    });
    if (what != Case::Ambient) engine::AmbientMotion::Pause(true);
    RunFor(driver, 3.0);  // pictures made, the farm settled (its pop-ins and fades played)
    for (auto _ : state) {
      if (what == Case::Birds) engine::GameObject::Find("Farm")->GetComponent<Game>()->RandomEventDiveBirdEnter();
      const int64_t stepped = driver.framesStepped(), drawn = driver.framesDrawn();
      const double cpu = CpuSeconds(), wall = Now();
      RunFor(driver, seconds);
      state.counters["core_share_pct"] = 100 * (CpuSeconds() - cpu) / (Now() - wall);
      state.counters["stepped_per_s"] = static_cast<double>(driver.framesStepped() - stepped) / seconds;
      state.counters["drawn_per_s"] = static_cast<double>(driver.framesDrawn() - drawn) / seconds;
    }
    engine::AmbientMotion::Pause(false);
    engine::GameLoop::ResetWorld();
  }
  window.reset();
  engine::SdlBackend::QuitVideo();
}

void StillFarm(benchmark::State& state) { WindowLoop(state, Case::Still, 5); }
void GrowingCountdowns(benchmark::State& state) { WindowLoop(state, Case::Countdowns, 5); }
void AmbientOnly(benchmark::State& state) { WindowLoop(state, Case::Ambient, 3, static_cast<double>(state.range(0))); }
void AmbientOnlyDrawnWhole(benchmark::State& state) { WindowLoop(state, Case::Ambient, 3, 60, false); }
void BirdEvent(benchmark::State& state) { WindowLoop(state, Case::Birds, 1); }
void BirdEventDrawnWhole(benchmark::State& state) { WindowLoop(state, Case::Birds, 1, 60, false); }

}  // namespace

BENCHMARK(StillFarm)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(GrowingCountdowns)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AmbientOnly)->Arg(60)->Arg(30)->Arg(20)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(AmbientOnlyDrawnWhole)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BirdEvent)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
BENCHMARK(BirdEventDrawnWhole)->Iterations(1)->Unit(benchmark::kSecond)->UseRealTime();
#endif
