#pragma once
// A small particle emitter for the game's effects: a burst at the start of each cycle and a steady
// rate while it emits; each particle flies out in a cone, falls with gravity, fades and grows or
// shrinks over its life. Simulated in the emitter's local space with its own random sequence (the
// shared generator stays untouched) and drawn through the draw list like a sprite: in the world
// by sorting layer, or under a screen canvas at its place in the hierarchy.
#include <cstdint>
#include <vector>

#include "engine/render/sprite.h"
#include "engine/render/world_renderer.h"

namespace engine {

class ParticleSystem : public ComponentOf<ParticleSystem, WorldRenderer> {
 public:
  struct Particle {
    Vector2 position, velocity;
    float age = 0, lifetime = 1, rotation = 0, spin = 0;
  };

  Sprite* sprite = nullptr;      // none draws plain squares of the colour
  Color color = Color::white();
  float duration = 1;            // seconds of one emission cycle
  bool loop = false;
  bool playOnAwake = true;       // plays whenever the object is enabled (a pooled effect replays)
  int burstCount = 10;           // emitted at the start of every cycle
  float rateOverTime = 0;        // particles per second while emitting
  float startLifetime = 1;
  float startSpeed = 1;          // local units per second
  float speedVariance = 0;       // 0.3: each speed drawn in [0.7, 1.3] x startSpeed
  float direction = 90;          // degrees counter-clockwise from +x: 90 is up
  float spread = 360;            // width of the cone in degrees
  float startSize = 0.4f;        // local units of the sprite's longer side
  float endSizeScale = 1;        // size at the end of a life, times startSize
  float spinSpeed = 0;           // at most this many degrees a second, either way
  Vector2 gravity;               // local units per second squared
  bool fadeOut = true;           // alpha falls to 0 over each life
  int maxParticles = 200;
  uint32_t seed = 0;             // 0: taken from the instance id

  // Starts a new emission (clearing what was flying); Stop ends the emission and lets the living
  // particles finish unless `clear`.
  void Play();
  void Stop(bool clear = false);
  void Clear() { mParticles.clear(); }
  // Moves the simulation on by dt seconds (Update does this with the frame time).
  void Simulate(float dt);

  bool isEmitting() const { return mEmitting; }
  // Emitting, or particles still flying.
  // A looping effect held by paused ambient motion is still alive: it goes on when play resumes.
  bool IsAlive() const { return mEmitting || mHeldByAmbient || !mParticles.empty(); }
  int particleCount() const { return static_cast<int>(mParticles.size()); }
  const std::vector<Particle>& particles() const { return mParticles; }

  void OnEnable() override;
  void Update() override;
  void Draw(DrawContext& ctx) override;
  Rect WorldBounds() const override;

 private:
  void Emit(int count);
  float Next01();
  float SizeAt(const Particle& p) const;

  std::vector<Particle> mParticles;
  bool mEmitting = false;
  bool mHeldByAmbient = false;  // a looping effect stopped while ambient motion is paused
  bool mBurstDue = false;
  float mCycleTime = 0;
  float mRateCarry = 0;
  uint32_t mRandom = 0;
};

}  // namespace engine
