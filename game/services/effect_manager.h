#pragma once
// Hands out effect objects (particle effects above all) from pools made on demand from the
// templates under the resource folder "sfx", and takes them back.
#include <string>
#include <unordered_map>

#include "engine/object.h"
#include "game/services/bhv_easy_pool.h"
#include "game/services/pool_factory.h"

class BhvEasyPool;
class BhvParticleCtrl;

class EffectManager : public engine::ComponentOf<EffectManager> {
 public:
  static inline engine::Ref<EffectManager> Instace;

  PoolFactory poolFactory;
  std::unordered_map<std::string, BhvEasyPool*> pools;  // made, never used

  void Awake() override;

  // `usePool` has no effect: every object comes from a pool.
  BhvParticleCtrl* GetParticles(const std::string& name, bool usePool, int cacheMax);
  engine::GameObject* GetSceneObject(const std::string& name, bool usePool, int cacheMax);
  // The child of `root` named poolName, or a new effect from its pool, placed at root's origin with
  // that local scale (zero means one).
  BhvParticleCtrl* AddParticlesAt(engine::Transform* root, const std::string& poolName, engine::Vector3 scale);
  BhvParticleCtrl* GetParticlesAt(engine::Transform* root, const std::string& poolName);
  void PutParticles(BhvParticleCtrl* particle, const std::string& name);
  void PutSceneObject(engine::GameObject* obj, const std::string& name);
  void RemoveParticlesAt(engine::Transform* root, const std::string& poolName);
  void RemoveAllParticlesAt(engine::Transform* root);

  void RemapReferences(engine::ReferenceRemapper& r) override {
    for (auto& [name, pool] : pools) r(pool);
  }
};
