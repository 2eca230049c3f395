/*
 * Brackets a test between two resets of the world and application state, with the clock virtual in
 * between, and leaves the frame stepping to GameLoop.
 */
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

// A count of zero or less steps no frame.
void TestWorld::Frames(int count, float dt) {
  for (int i = 0; i < count; ++i) GameLoop::Step(dt);
}

void TestWorld::Advance(float seconds, float fps) { GameLoop::Advance(seconds, fps); }

}  // namespace engine
