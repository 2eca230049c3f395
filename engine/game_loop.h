#pragma once
// The frame loop. One Step(dt):
//   Input hooks -> pending Starts -> fixed steps of Time::fixedDeltaTime (FixedUpdate, then routines
//   waiting for a fixed step; at most Time::maximumDeltaTime of them) -> pending Starts -> Update ->
//   due routines and delayed calls -> Tweens hooks -> LateUpdate -> deferred destruction and scene
//   loads -> Draw hooks.
// Later layers (input, tweens, drawing) register hooks so the loop does not know them. A virtual clock
// (engine/clock.h) moves by dt with every step.
#include <cstdint>
#include <functional>

namespace engine {

enum class LoopPhase { Input, Tweens, Draw };

class GameLoop {
 public:
  using HookId = uint64_t;
  // Hooks of one phase run in the order they were added; an exception out of a hook is logged.
  static HookId AddHook(LoopPhase phase, std::function<void()> fn);
  static void RemoveHook(HookId id);

  static void Step(float dt);
  // Whole frames of 1/fps seconds while one fits, then one frame for what is left.
  static void Advance(double seconds, double fps);
  // True while Step runs: scene loads and frees are deferred to its end.
  static bool inFrame();

  // Runs deferred destruction now (outside a frame: tests, teardown).
  static void FlushDestroyed();
  // Destroys every object (kept ones too), routines, delayed calls and pending loads; resets Time.
  // Hooks stay: they belong to the layers that added them.
  static void ResetWorld();
};

}  // namespace engine
