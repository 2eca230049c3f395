// One announcement with no argument reaching seven listeners (six plots and the farm controller
// hear "Seed"; a coin change reaches about as many views), beside a plain signal of seven slots.
#include <benchmark/benchmark.h>
#include <sigc++/sigc++.h>

#include <array>
#include <memory>
#include <string>

#include "game/events/global_event.h"

namespace {

using KivEvents::GlobalEvent;
using KivEvents::UIEvenets;

struct Receiver {
  int calls = 0;
  [[gnu::noinline]] void OnEvent() { ++calls; }
};

// The table holds every name the game listens to, so the lookup is not a one-entry map.
void FillOtherNames(std::array<Receiver, 7>& receivers) {
  const char* names[] = {UIEvenets::Seed, UIEvenets::RiceGain, UIEvenets::UnlockLandItem,
                         UIEvenets::TaskPgRefresh, UIEvenets::LandSeedDirty, UIEvenets::ClothesLvUp,
                         UIEvenets::CarLvUp, UIEvenets::HouseLvUp, UIEvenets::LandItemUp,
                         UIEvenets::PrestigeDirty, UIEvenets::RedDot_CoinDirty, UIEvenets::RedDot_SignDirty,
                         UIEvenets::RedDot_TaskDirty, KivEvents::GameEvents::RandomEvent_DiveBirdEnter,
                         KivEvents::GameEvents::RandomEvent_DiveBirdExit, KivEvents::GlobalEvents::ADShow};
  for (const char* name : names) GlobalEvent::Addlistener(name, &receivers[0], &Receiver::OnEvent);
}

void BM_GlobalEventDispatch7(benchmark::State& state) {
  GlobalEvent::SetTarget(std::make_unique<KivEvents::EventTarget>());
  std::array<Receiver, 7> receivers;
  FillOtherNames(receivers);
  for (auto& r : receivers) GlobalEvent::Addlistener(UIEvenets::CoinDirty, &r, &Receiver::OnEvent);
  for (auto _ : state) GlobalEvent::Dispatcher(UIEvenets::CoinDirty);
  benchmark::DoNotOptimize(receivers);
  GlobalEvent::SetTarget(nullptr);
}
BENCHMARK(BM_GlobalEventDispatch7);

void BM_SigcSignalEmit7(benchmark::State& state) {
  sigc::signal<void()> signal;
  std::array<Receiver, 7> receivers;
  for (auto& r : receivers) signal.connect(sigc::mem_fun(r, &Receiver::OnEvent));
  for (auto _ : state) signal.emit();
  benchmark::DoNotOptimize(receivers);
}
BENCHMARK(BM_SigcSignalEmit7);

}  // namespace
