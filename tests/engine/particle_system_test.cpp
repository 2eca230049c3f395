/*
 * Steps particle systems by hand with Simulate or through the world's frames and checks how many
 * particles are alive and whether the system still emits. A shared helper builds each system with
 * round numbers, so the expected counts can be worked out from burst, rate, duration and lifetime.
 * Tests then change single fields before stepping. Ambient motion and the random generator are
 * shared state, so the tests that touch them must leave them usable.
 */
#include "engine/particle_system.h"

#include <gtest/gtest.h>

#include "engine/ambient_motion.h"
#include "engine/camera.h"
#include "engine/object.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/testing.h"

using namespace engine;

namespace {

ParticleSystem* MakeSystem(bool loop) {
  // Created inactive so that the fields are set before SetActive(true) starts the effect.
  GameObject* go = GameObject::Create("fx", nullptr, false);
  auto* ps = go->AddComponent<ParticleSystem>();
  ps->loop = loop;
  ps->burstCount = 5;
  ps->rateOverTime = 10;
  ps->duration = 1;
  ps->startLifetime = 0.5f;
  ps->startSpeed = 2;
  ps->direction = 90;
  ps->spread = 0;
  go->SetActive(true);
  return ps;
}

TEST(ParticleSystemTest, BurstsThenEmitsAtItsRateAndStopsAfterOneCycle) {
  TestWorld world;
  ParticleSystem* ps = MakeSystem(false);
  ps->Simulate(0.1f);
  EXPECT_EQ(ps->particleCount(), 6);  // the burst and one at 10 a second
  for (const auto& p : ps->particles()) {
    EXPECT_NEAR(p.velocity.x, 0, 1e-5f);  // no spread: straight up
    EXPECT_NEAR(p.velocity.y, 2, 1e-5f);
  }
  // The clock is now at 1.05 s, past the duration of 1 s, so emission ends. The next 0.6 s outlast
  // the 0.5 s lifetime of the particles that are left.
  ps->Simulate(0.95f);
  EXPECT_FALSE(ps->isEmitting());
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 0);
  EXPECT_FALSE(ps->IsAlive());
}

TEST(ParticleSystemTest, LoopsBurstAgainAndStopLetsParticlesFinish) {
  TestWorld world;
  ParticleSystem* ps = MakeSystem(true);
  ps->rateOverTime = 0;
  ps->startLifetime = 5;
  ps->Simulate(0.5f);
  // At 1.1 s the second cycle has begun, which adds a burst of 5 to the first. The lifetime of 5 s
  // keeps both alive.
  ps->Simulate(0.6f);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop();
  // Would reach the third cycle at 2.1 s, so an unchanged count shows that Stop prevents another
  // burst without removing particles.
  ps->Simulate(1);
  EXPECT_EQ(ps->particleCount(), 10);
  ps->Stop(true);
  EXPECT_EQ(ps->particleCount(), 0);
}

TEST(ParticleSystemTest, ALoopingEffectRestsWhileAmbientMotionIsPausedAndGoesOnAfter) {
  TestWorld world;
  ParticleSystem* once = MakeSystem(false);
  // Keeps the one-off effect emitting through the whole 1.4 s of the test.
  once->duration = 10;
  ParticleSystem* looping = MakeSystem(true);
  world.Advance(0.2);
  ASSERT_GT(looping->particleCount(), 0);
  AmbientMotion::Pause(true);
  // One second is twice the particle lifetime, so whatever was out before the pause is gone.
  world.Advance(1);
  EXPECT_EQ(looping->particleCount(), 0) << "the sparks out finished their lives; no new ones";
  EXPECT_TRUE(looping->IsAlive()) << "held, not ended";
  EXPECT_GT(once->particleCount(), 0) << "a one-off effect is no ambient motion";
  AmbientMotion::Pause(false);
  world.Advance(0.2);
  EXPECT_GT(looping->particleCount(), 0);
  EXPECT_TRUE(looping->isEmitting());
}

TEST(ParticleSystemTest, GravityBendsTheFlightAndTheSharedGeneratorIsUntouched) {
  TestWorld world;
  Random::InitState(7);
  // The first value after seeding. Drawing it again at the end proves that the particles' random
  // directions took nothing from the shared generator.
  const float expected = Random::value();
  Random::InitState(7);
  ParticleSystem* ps = MakeSystem(false);
  ps->gravity = Vector2(0, -10);
  ps->spread = 360;
  ps->Simulate(0.1f);
  ps->Simulate(0.1f);
  // No particle starts upward faster than 2, so the downward pull must leave each one below that.
  for (const auto& p : ps->particles()) EXPECT_LT(p.velocity.y, 2);
  EXPECT_EQ(Random::value(), expected);
}

TEST(ParticleSystemTest, ReplaysWhenItsObjectIsEnabledAgainAndDrawsEachParticle) {
  TestWorld world;
  ParticleSystem* ps = MakeSystem(false);
  world.Frame();
  ps->gameObject()->SetActive(false);
  // Clears the particles as well, so what is drawn later comes from the replay.
  ps->Stop(true);
  ps->gameObject()->SetActive(true);
  EXPECT_TRUE(ps->isEmitting());
  world.Frame();
  GameObject::Create("cam")->AddComponent<Camera>();
  DrawList list;
  Renderer::BuildDrawList(list, 720, 1280);
  ASSERT_GT(ps->particleCount(), 0);
  // Only the particles are there to be drawn, so each must give exactly one item.
  EXPECT_EQ(static_cast<int>(list.items().size()), ps->particleCount());
}

}  // namespace
