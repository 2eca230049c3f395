/*
 * Drives the engine one frame at a time, calling hooks, updates, routines and deferred destruction
 * in a fixed order. One shared state holds the hooks, the in-frame flag and the time not yet used
 * by fixed steps. The flag guards the rest: it refuses nested steps and resets, and makes hook
 * removal and object flushing wait for the frame's end. Advance cuts a longer span into such
 * frames.
 */
#include "engine/game_loop.h"

#include <algorithm>
#include <vector>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/scene.h"
#include "engine/time.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace engine {
namespace {

struct Hook {
  GameLoop::HookId id;
  LoopPhase phase;
  std::function<void()> fn;
  bool removed = false;
};

struct LoopState {
  std::vector<Hook> hooks;
  GameLoop::HookId nextHook = 0;
  bool inFrame = false;
  double fixedAccumulator = 0;
};

LoopState& L() {
  static LoopState* s = new LoopState();  // never freed: reachable until exit
  return *s;
}

const char* PhaseName(LoopPhase p) {
  switch (p) {
    case LoopPhase::Input: return "input hook";
    case LoopPhase::Tweens: return "tween hook";
    case LoopPhase::Draw: return "draw hook";
  }
  return "hook";
}

void RunHooks(LoopPhase phase) {
  auto& l = L();
  const size_t n = l.hooks.size();  // hooks added now wait for the next frame
  // Walks by index because a hook may add others and reallocate the list. Removal during a frame
  // only sets a flag, so the indexes stay valid.
  for (size_t i = 0; i < n; ++i) {
    if (l.hooks[i].removed || l.hooks[i].phase != phase) continue;
    std::function<void()> fn = l.hooks[i].fn;  // the list may grow inside the call
    World::CallbackScope scope;
    // An exception escaping from here would leave inFrame set, and every later Step would be
    // refused.
    try {
      fn();
    } catch (...) {
      World::LogException(PhaseName(phase), "the frame loop");
    }
  }
}

// The doubles are the running totals and the floats are copies. Summing in float would lose small
// steps as the total grows.
void SetTimes() {
  Time::time = static_cast<float>(Time::timeAsDouble);
  Time::unscaledTime = static_cast<float>(Time::unscaledTimeAsDouble);
  Time::realtimeSinceStartup = Time::unscaledTime;
  Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
}

void RunFixedSteps() {
  auto& l = L();
  const float fixed = Time::fixedDeltaTime;
  if (fixed <= 0) return;
  // The cap limits catching up after a long frame: with a maximum of 0.1 and a step of 0.02, a 3 s
  // frame runs 5 steps and drops the rest.
  l.fixedAccumulator = std::min<double>(l.fixedAccumulator + Time::deltaTime, Time::maximumDeltaTime);
  const float frameDelta = Time::deltaTime;
  while (l.fixedAccumulator + 1e-6 >= fixed) {
    l.fixedAccumulator -= fixed;
    Time::fixedTimeAsDouble += fixed;
    Time::fixedTime = static_cast<float>(Time::fixedTimeAsDouble);
    Time::inFixedTimeStep = true;
    // Code run in a fixed step reads the step's own length and time through the usual fields; the
    // frame's values are put back after the loop.
    Time::deltaTime = fixed;
    Time::time = Time::fixedTime;
    RoutineScheduler::BeginFixedStep();
    World::RunUpdates(World::UpdateKind::Fixed);
    RoutineScheduler::RunFixedStep();
  }
  // The slack in the loop test can leave the accumulator slightly below zero.
  if (l.fixedAccumulator < 0) l.fixedAccumulator = 0;
  Time::inFixedTimeStep = false;
  Time::deltaTime = frameDelta;
  SetTimes();
}

void EndOfFrame() {
  World::FlushDestroyed();
  RoutineScheduler::Sweep();
  SceneManager::ProcessPending();
  // A second round clears what the scene change itself destroyed, so the Draw hooks don't meet it.
  World::FlushDestroyed();
  RoutineScheduler::Sweep();
}

}  // namespace

GameLoop::HookId GameLoop::AddHook(LoopPhase phase, std::function<void()> fn) {
  auto& l = L();
  // Ids start at 1, so 0 is never a registered hook.
  l.hooks.push_back({++l.nextHook, phase, std::move(fn)});
  return l.nextHook;
}

void GameLoop::RemoveHook(HookId id) {
  auto& l = L();
  for (auto& h : l.hooks)
    if (h.id == id) {
      h.removed = true;
      // Frees what the function captured. A hook may remove itself, as RunHooks is calling a copy.
      h.fn = nullptr;
    }
  if (!l.inFrame) std::erase_if(l.hooks, [](const Hook& h) { return h.removed; });
}

bool GameLoop::inFrame() { return L().inFrame; }

void GameLoop::Step(float dt) {
  auto& l = L();
  if (l.inFrame) {
    Log::Error("GameLoop::Step called inside a frame; queue the work for the next frame instead");
    return;
  }
  if (dt < 0) dt = 0;
  l.inFrame = true;
  ++Time::frameCount;
  Time::unscaledDeltaTime = dt;
  Time::deltaTime = dt * Time::timeScale;
  Time::unscaledTimeAsDouble += dt;
  Time::timeAsDouble += Time::deltaTime;
  SetTimes();
  // Takes the unscaled dt, so the virtual wall clock runs on when timeScale is 0.
  if (Clock::IsVirtual()) Clock::AdvanceVirtualSeconds(dt);

  RunHooks(LoopPhase::Input);
  World::RunStarts();
  RunFixedSteps();
  // Objects created by hooks or fixed steps get their Start before their first Update.
  World::RunStarts();
  World::RunUpdates(World::UpdateKind::Normal);
  RoutineScheduler::RunDue();
  RunHooks(LoopPhase::Tweens);
  World::RunUpdates(World::UpdateKind::Late);
  EndOfFrame();
  RunHooks(LoopPhase::Draw);

  std::erase_if(l.hooks, [](const Hook& h) { return h.removed; });
  l.inFrame = false;
}

void GameLoop::FlushDestroyed() {
  if (L().inFrame || World::inCallback()) return;  // the frame's end does it
  World::FlushDestroyed();
  RoutineScheduler::Sweep();
}

// fps must be positive. 0.05 s at 30 fps makes one frame of 0.0333 s and one of 0.0167 s.
void GameLoop::Advance(double seconds, double fps) {
  const double frame = 1.0 / fps;
  double left = seconds;
  while (left > 1e-6) {  // a little slack against float noise
    const double dt = left + 1e-6 >= frame ? frame : left;
    Step(static_cast<float>(dt));
    left -= dt;
  }
}

void GameLoop::ResetWorld() {
  if (L().inFrame || World::inCallback()) {
    Log::Error("GameLoop::ResetWorld called inside a frame or a callback");
    return;
  }
  World::DestroyAll(true);
  // Tweens with no target (value tweens, waits) would otherwise carry over into the next world.
  Tweens::KillAll(false);
  Tweens::Step(0, 0);
  RoutineScheduler::Sweep();
  RoutineScheduler::Reset();
  SceneManager::Reset();
  Time::Reset();
  L().fixedAccumulator = 0;
}

}  // namespace engine
