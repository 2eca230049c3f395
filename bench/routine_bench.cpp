// Cost of the routine scheduler: resuming next-frame waits, timed waits, starting and stopping.
#include <benchmark/benchmark.h>

#include "engine/game_loop.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/testing.h"

namespace {

using namespace engine;

// Times the routine scheduler with one component whose coroutines all bump the same counter. Each
// benchmark builds its own world; the two resume benchmarks start their routines before the timed
// loop, so only the frame step is measured, while the third times the start and stop calls
// themselves.
class Ticker : public ComponentOf<Ticker> {
 public:
  long ticks = 0;
  Routine EveryFrame() {
    for (;;) {
      ++ticks;
      co_await NextFrame();
    }
  }
  Routine EverySoOften() {
    for (;;) {
      ++ticks;
      // The zero wait has no delay of its own, so the timed-wait path is what gets measured.
      co_await WaitForSeconds(0.0f);
    }
  }
  Routine Short() {
    ++ticks;
    co_await NextFrame();
  }
};

// One frame with 10,000 live routines each waiting for the next frame.
void BM_NextFrameResumes(benchmark::State& state) {
  TestWorld world;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) t->StartRoutine(t->EveryFrame());
  for (auto _ : state) GameLoop::Step(1.0f / 60.0f);
  // One item is one routine in one frame: 500 iterations with 10,000 routines report 5,000,000
  // items.
  state.SetItemsProcessed(state.iterations() * n);
  benchmark::DoNotOptimize(t->ticks);
}
BENCHMARK(BM_NextFrameResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);

void BM_TimedWaitResumes(benchmark::State& state) {
  TestWorld world;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  const int n = static_cast<int>(state.range(0));
  for (int i = 0; i < n; ++i) t->StartRoutine(t->EverySoOften());
  for (auto _ : state) GameLoop::Step(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_TimedWaitResumes)->Arg(10000)->Unit(benchmark::kMicrosecond);

// Start a routine and stop it again, frames swept every 1,000.
void BM_StartStop(benchmark::State& state) {
  TestWorld world;
  auto* t = GameObject::Create("ticker")->AddComponent<Ticker>();
  long i = 0;
  for (auto _ : state) {
    RoutineHandle h = t->StartRoutine(t->Short());
    t->StopRoutine(h);
    // The sweep runs inside the timed loop, so its cost is spread over the 1,000 starts before it.
    if (++i % 1000 == 0) GameLoop::FlushDestroyed();
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_StartStop);

}  // namespace
