/*
 * Plays and stops the particle systems of one effect together and watches in LateUpdate for the
 * last of them to die. mWasAlive holds the previous result, so recycling happens once, on the
 * change from alive to dead.
 */
#include "game/services/bhv_particle_ctrl.h"

#include "engine/particle_system.h"
#include "game/services/effect_manager.h"

std::vector<engine::ParticleSystem*> BhvParticleCtrl::Systems() const {
  return GetComponentsInChildren<engine::ParticleSystem>(true);
}

void BhvParticleCtrl::Play() {
  for (engine::ParticleSystem* p : Systems()) p->Play();
  // Set here so that an effect already dead by the next LateUpdate still counts as ended.
  mWasAlive = true;
}

void BhvParticleCtrl::Stop(bool clear) {
  for (engine::ParticleSystem* p : Systems()) p->Stop(clear);
}

void BhvParticleCtrl::SetScale(float scale) { transform()->SetLocalScale(engine::Vector3(scale, scale, scale)); }

bool BhvParticleCtrl::IsAlive() const {
  for (engine::ParticleSystem* p : Systems())
    if (p->IsAlive()) return true;
  return false;
}

void BhvParticleCtrl::LateUpdate() {
  const bool alive = IsAlive();
  const bool ended = mWasAlive && !alive;
  mWasAlive = alive;
  if (!ended || !recycleOnStop) return;
  // The object's name selects the pool, so renaming a running effect would send it to a different
  // one.
  if (EffectManager* fx = EffectManager::Instace.get())
    fx->PutParticles(this, gameObject()->name());
  else
    engine::GameObject::Destroy(gameObject());
}
