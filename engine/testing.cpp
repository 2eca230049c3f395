#include "engine/testing.h"

#include <algorithm>

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/game_loop.h"

namespace engine {

TestWorld::TestWorld(int64_t utcTicks) {
  GameLoop::ResetWorld();
  Application::Reset();
  Clock::UseVirtual(utcTicks);
}

TestWorld::~TestWorld() {
  GameLoop::ResetWorld();
  Application::Reset();
  Clock::UseReal();
}

void TestWorld::Frame(float dt) { GameLoop::Step(dt); }

void TestWorld::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) GameLoop::Step(dt);
}

void TestWorld::Advance(float seconds, float fps) {
  const double frame = 1.0 / fps;
  // Whole frames as long as one fits (with a little slack against float noise), then the remainder.
  double left = seconds;
  while (left > 1e-6) {
    double dt = left + 1e-6 >= frame ? frame : left;
    GameLoop::Step(static_cast<float>(dt));
    left -= dt;
  }
}

}  // namespace engine
