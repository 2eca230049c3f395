// Stepping 1,000 running tweens of mixed kinds in one frame's tween phase.
#include <benchmark/benchmark.h>

#include <vector>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/tween.h"

using namespace engine;

// Times the tween phase over 250 objects and 250 floats carrying four tweens per index. One step
// runs before the timed loop, so work done only on the first step stays out of the measurement.
static void BM_Step1000MixedTweens(benchmark::State& state) {
  TestWorld world;
  std::vector<GameObject*> objects;
  std::vector<float> values(250, 0.0f);
  for (int i = 0; i < 250; ++i) objects.push_back(GameObject::Create("t" + std::to_string(i)));
  for (int i = 0; i < 250; ++i) {
    Transform* trs = objects[static_cast<size_t>(i)]->transform();
    // The setter lambdas keep this pointer, so the vector is sized in full beforehand and must not
    // grow.
    float* v = &values[static_cast<size_t>(i)];
    // At 0.016 s a step, 1e6 s lasts 62.5 million steps, so no tween should finish while timed.
    Tweens::LocalMove(trs, Vector3(100, 50, 0), 1e6f).SetEase(Ease::InOutSine);
    Tweens::Scale(trs, 2.0f, 1e6f).SetEase(Ease::OutBack);
    Tweens::LocalRotate(trs, Vector3(0, 0, 720), 1e6f).SetEase(Ease::Linear);
    Tweens::To([v] { return *v; }, [v](float x) { *v = x; }, 1.0f, 1e6f).SetEase(Ease::OutQuad);
  }
  Tweens::Step(0.016f, 0.016f);
  for (auto _ : state) {
    Tweens::Step(0.016f, 0.016f);
    benchmark::DoNotOptimize(values.data());
  }
  state.SetItemsProcessed(state.iterations() * 1000);
  // items_per_second gives tweens per second: ns per tween = 1e9 / that.
  Tweens::KillAll(false);
}
BENCHMARK(BM_Step1000MixedTweens);
