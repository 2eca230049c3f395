#pragma once
// A reward burst: pictures from the pool on the same object come out one after another at a start
// point, pop out into a line, a full circle or a quarter circle, fly to a target, shrink away and
// go back to the pool.
#include <cstdint>
#include <functional>

#include "engine/math.h"
#include "engine/object.h"

class BhvEasyPool;

class UIImageFlyTo : public engine::ComponentOf<UIImageFlyTo> {
 public:
  enum class SpawnType { Liner = 0, Explode = 1, Drop = 2 };
  enum class MoveType { Liner = 0, JumpTo = 1 };
  using EmitCallback = std::function<void(engine::GameObject* picture, int index, int count)>;

  BhvEasyPool* bhvEasyPool = nullptr;
  engine::Vector3 startPosition;
  engine::Vector3 targetPosition;
  engine::GameObject* targetObject = nullptr;
  int32_t emitCount = 10;
  float emitTime = 0.05f;
  float duration = 1;
  float moveDelayTime = 0.3f;
  float radiusMin = 80, radiusMax = 100;
  bool burstMode = true;
  EmitCallback onParticleEmit;
  SpawnType spawnType = SpawnType::Liner;
  MoveType moveType = MoveType::JumpTo;

  void Emit(engine::Vector3 endPos, int count = 0, float duration = 0);
  void Emit(int count = 0, float duration = 0);
  void Emit(engine::Vector3 startPos, engine::Vector3 endPos, int count, float duration, EmitCallback callback);

  // Pictures launched and not yet back in the pool.
  int inFlight() const { return mInFlight; }

  void Awake() override;
  void RemapReferences(engine::ReferenceRemapper& r) override {
    r(bhvEasyPool);
    r(targetObject);
  }

 private:
  engine::Routine EmitRoutine(int count, float flight);
  void Launch(engine::GameObject* picture, engine::Vector3 normalScale, int index, int count, float flight);
  int mInFlight = 0;
};
