/*
 * Lends effect objects by name from a PoolFactory and places them under other objects.
 * GetParticles makes sure there is a controller and starts it; AddParticlesAt and GetParticlesAt
 * first look for an effect already hanging under the root. Objects return through PutSceneObject,
 * on request or when a BhvParticleCtrl with recycleOnStop reports its end.
 */
#include "game/services/effect_manager.h"

#include <vector>

#include "game/services/bhv_easy_pool.h"
#include "game/services/bhv_particle_ctrl.h"

using engine::GameObject;
using engine::Transform;

void EffectManager::Awake() {
  Instace = this;
  poolFactory = PoolFactory(transform(), "sfx");
}

GameObject* EffectManager::GetSceneObject(const std::string& name, bool, int cacheMax) {
  GameObject* obj = poolFactory.GetObjectFromPool(name, cacheMax);
  // The plain name is needed later: Find looks for it under a root, and the object is put back
  // under it.
  if (obj) obj->SetName(KivUtils::WithoutCloneSuffix(obj->name()));
  return obj;
}

BhvParticleCtrl* EffectManager::GetParticles(const std::string& name, bool usePool, int cacheMax) {
  GameObject* obj = GetSceneObject(name, usePool, cacheMax);
  if (!obj) return nullptr;
  auto* ctrl = obj->GetComponent<BhvParticleCtrl>();
  if (!ctrl) {
    ctrl = obj->AddComponent<BhvParticleCtrl>();
    ctrl->isFromEffectManager = true;
  }
  // Such an effect leaves by itself when its particles have died, so a caller must not count on
  // keeping the pointer after that.
  if (usePool) ctrl->recycleOnStop = true;
  ctrl->Play();
  return ctrl;
}

// An effect found under the root is moved and scaled again but not restarted.
BhvParticleCtrl* EffectManager::AddParticlesAt(Transform* root, const std::string& poolName, engine::Vector3 scale) {
  if (!root) return nullptr;
  BhvParticleCtrl* ctrl = nullptr;
  // The parent check accepts direct children alone, so an effect deeper in the tree is not taken
  // over.
  if (Transform* child = root->Find(poolName); child && child->parent() == root)
    ctrl = child->gameObject()->GetComponent<BhvParticleCtrl>();
  if (!ctrl) ctrl = GetParticles(poolName, true, 0);
  if (!ctrl) return nullptr;
  Transform* t = ctrl->transform();
  t->SetParent(root, false);
  // Zero stands for "no scale given" and becomes 1, but just when all three parts are zero: (0, 2,
  // 1) is used as it is.
  const bool zero = scale.x == 0 && scale.y == 0 && scale.z == 0;
  t->SetLocalScale(zero ? engine::Vector3::one() : scale);
  t->SetLocalPosition(engine::Vector3::zero());
  t->SetLocalEulerAngles(engine::Vector3::zero());
  return ctrl;
}

// Unlike AddParticlesAt, this leaves an effect already there untouched, with its own scale and
// position. A new one gets scale 1.
BhvParticleCtrl* EffectManager::GetParticlesAt(Transform* root, const std::string& poolName) {
  if (!root) return nullptr;
  if (Transform* child = root->Find(poolName); child && child->parent() == root)
    if (auto* ctrl = child->gameObject()->GetComponent<BhvParticleCtrl>()) return ctrl;
  return AddParticlesAt(root, poolName, engine::Vector3::zero());
}

void EffectManager::PutParticles(BhvParticleCtrl* particle, const std::string& name) {
  if (particle) PutSceneObject(particle->gameObject(), name);
}

void EffectManager::PutSceneObject(GameObject* obj, const std::string& name) {
  if (obj) poolFactory.PutSceneObject(obj, name);
}

// Returns at most one effect per call, even when several children share the name.
void EffectManager::RemoveParticlesAt(Transform* root, const std::string& poolName) {
  if (!root || root->childCount() == 0) return;
  if (Transform* child = root->Find(poolName); child && child->parent() == root)
    PutSceneObject(child->gameObject(), poolName);
}

void EffectManager::RemoveAllParticlesAt(Transform* root) {
  if (!root) return;
  // Collected before anything is put back, because returning effects changes the tree under
  // `root`. Each goes to the pool of its own object name.
  const std::vector<BhvParticleCtrl*> found = root->gameObject()->GetComponentsInChildren<BhvParticleCtrl>(true);
  for (BhvParticleCtrl* ctrl : found) PutParticles(ctrl, ctrl->gameObject()->name());
}
