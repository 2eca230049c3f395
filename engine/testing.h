#pragma once
// A small world for tests: fresh objects, virtual clock, frames stepped by hand.
//   engine::TestWorld world;             // clock at 2026-12-22T08:00:00Z
//   auto* go = GameObject::Create("a");
//   world.Frames(3);                      // three frames of 1/60 s
//   world.Advance(0.85f);                 // frames of 1/60 s until 0.85 s have passed
#include <cstdint>

namespace engine {

class TestWorld {
 public:
  static constexpr int64_t kDefaultStartTicks = 134'424'000'000'000'000;  // 2026-12-22T08:00:00Z
  explicit TestWorld(int64_t utcTicks = kDefaultStartTicks);
  ~TestWorld();
  TestWorld(const TestWorld&) = delete;
  TestWorld& operator=(const TestWorld&) = delete;

  void Frame(float dt = 1.0f / 60.0f);
  void Frames(int count, float dt = 1.0f / 60.0f);
  // Whole frames of 1/fps until `seconds` have passed (the last frame takes what is left).
  void Advance(float seconds, float fps = 60.0f);
};

}  // namespace engine
