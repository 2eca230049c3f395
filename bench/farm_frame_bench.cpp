// One frame of the farm's game logic, no drawing: six growing plots counting down, twelve diving
// birds in flight and the HUD (its last-online record and event countdown), on the real scene
// built by code, stepped by the frame loop with a virtual clock and the in-memory store.
#include <benchmark/benchmark.h>

#include "engine/clock.h"
#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/testing.h"
#include "game/core/app.h"
#include "game/core/data_manager.h"
#include "game/core/game_ctrl.h"
#include "game/farm/game.h"
#include "game/scenes/game_scene.h"

namespace {

void FarmFrame(benchmark::State& state) {
  engine::Log::SetMinLevel(engine::LogLevel::Error);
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

}  // namespace

BENCHMARK(FarmFrame)->Unit(benchmark::kMicrosecond)->Repetitions(5)->ReportAggregatesOnly(true);
