/*
 * Runs an emitter in which Update advances the simulation by the frame time and Draw turns the
 * living particles into quads. Each step moves and removes old particles before it emits, so a new
 * one starts at age 0 in the local origin and first moves on the next step. Emission state is
 * separate from the particle list, so particles fly on after emission ends.
 */
#include "engine/particle_system.h"

#include <algorithm>
#include <cmath>

#include "engine/ambient_motion.h"
#include "engine/time.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979f / 180.0f;
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}

void ParticleSystem::Play() {
  mHeldByAmbient = false;
  // Seeded only while the state is 0, so a replay continues the random sequence and a later change
  // of seed has no effect. Xorshift can never leave 0.
  if (mRandom == 0) mRandom = seed != 0 ? seed : static_cast<uint32_t>(GetInstanceID()) * 2654435761u + 1u;
  mParticles.clear();
  mEmitting = true;
  mBurstDue = true;
  mCycleTime = 0;
  mRateCarry = 0;
}

void ParticleSystem::Stop(bool clear) {
  mHeldByAmbient = false;
  mEmitting = false;
  mBurstDue = false;
  if (clear) mParticles.clear();
}

void ParticleSystem::Update() {
  // A looping effect is ambient motion: while that is paused it emits no more, and the sparks
  // already out finish their lives, so an untouched farm comes to rest.
  if (loop && mEmitting && AmbientMotion::paused()) {
    Stop(false);
    // Must follow Stop, which resets this flag. Cycle time and rate carry survive the hold; a
    // burst still due does not.
    mHeldByAmbient = true;
  } else if (mHeldByAmbient && !AmbientMotion::paused()) {
    mHeldByAmbient = false;
    mEmitting = true;
  }
  Simulate(Time::deltaTime);
}

void ParticleSystem::Simulate(float dt) {
  for (Particle& p : mParticles) {
    p.age += dt;
    p.velocity = p.velocity + gravity * dt;
    p.position = p.position + p.velocity * dt;
    p.rotation += p.spin * dt;
  }
  std::erase_if(mParticles, [](const Particle& p) { return p.age >= p.lifetime; });
  if (!mEmitting) return;
  if (mBurstDue) {
    mBurstDue = false;
    Emit(burstCount);
  }
  // The fraction carries over between steps: at 25 per second and 0.016 s the carry goes 0.4, 0.8,
  // 1.2, and the third step emits one and keeps 0.2.
  mRateCarry += rateOverTime * dt;
  const int steady = static_cast<int>(mRateCarry);
  mRateCarry -= static_cast<float>(steady);
  Emit(steady);
  mCycleTime += dt;
  if (mCycleTime < duration) return;
  if (loop && duration > 0) {
    // Keeps the overshoot: with duration 1, a time of 2.3 becomes 0.3, with one burst however many
    // cycles the step crossed. The duration check above keeps fmod from dividing by zero.
    mCycleTime = std::fmod(mCycleTime, duration);
    Emit(burstCount);
  } else {
    mEmitting = false;
  }
}

float ParticleSystem::Next01() {
  // xorshift32: cheap, repeatable, and independent of the game's own generator.
  mRandom ^= mRandom << 13;
  mRandom ^= mRandom >> 17;
  mRandom ^= mRandom << 5;
  // The top 24 bits fit a float exactly, so the result stays below 1.
  return static_cast<float>(mRandom >> 8) / static_cast<float>(1u << 24);
}

void ParticleSystem::Emit(int count) {
  for (int i = 0; i < count && static_cast<int>(mParticles.size()) < maxParticles; ++i) {
    Particle p;
    // Direction 90 with spread 60 gives angles from 60 to 120 degrees.
    const float angle = (direction + (Next01() - 0.5f) * spread) * kDegToRad;
    const float speed = startSpeed * (1 + (Next01() * 2 - 1) * speedVariance);
    p.velocity = Vector2(std::cos(angle) * speed, std::sin(angle) * speed);
    // The floor keeps the age / lifetime divisions in SizeAt and Draw away from zero.
    p.lifetime = std::max(startLifetime, 1e-3f);
    p.spin = (Next01() * 2 - 1) * spinSpeed;
    p.rotation = spinSpeed != 0 ? Next01() * 360 : 0;
    mParticles.push_back(p);
  }
}

float ParticleSystem::SizeAt(const Particle& p) const {
  const float t = std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
  return startSize * (1 + (endSizeScale - 1) * t);
}

void ParticleSystem::Draw(DrawContext& ctx) {
  if (mParticles.empty()) return;
  const Affine2 toWorld = transform()->localToWorld();
  const float aspect = sprite && sprite->height > 0 ? sprite->width / sprite->height : 1;
  for (const Particle& p : mParticles) {
    const float size = SizeAt(p);
    // The longer side gets the full size: a 64 x 32 sprite at size 0.4 is drawn 0.4 x 0.2.
    const float w = aspect >= 1 ? size : size * aspect;
    const float h = aspect >= 1 ? size / aspect : size;
    Color c = color;
    if (fadeOut) c.a *= 1 - std::clamp(p.age / p.lifetime, 0.0f, 1.0f);
    ctx.Quad(toWorld * Affine2::TRS(p.position, p.rotation, Vector2(1, 1)), Rect(-w / 2, -h / 2, w, h), sprite,
             UvRect(), c, 0);
  }
}

Rect ParticleSystem::WorldBounds() const {
  if (mParticles.empty()) return Rect();
  const Affine2 toWorld = transform()->localToWorld();
  Extent2 e;
  for (const Particle& p : mParticles) e.Add(toWorld.Apply(p.position));
  return e.rect();
}

}  // namespace engine
