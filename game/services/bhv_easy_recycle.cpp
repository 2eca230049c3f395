/*
 * Counts lifeTime down and, on the first Update that finds it below zero, gives the object back to
 * a pool or destroys it.
 */
#include "game/services/bhv_easy_recycle.h"

#include "engine/time.h"
#include "game/services/bhv_easy_pool.h"

void BhvEasyRecycle::Start() { lifeTime = lifeTimeMax; }

void BhvEasyRecycle::Update() {
  if (lifeTimeMax == 0) return;
  if (lifeTime >= 0) {
    lifeTime -= engine::Time::deltaTime;
    return;
  }
  // Refilled before the object goes back, so its next use begins with a full life.
  lifeTime = lifeTimeMax;
  if (auto* pool = GetComponentInParent<BhvEasyPool>())
    pool->Put(gameObject());
  else
    engine::GameObject::Destroy(gameObject());
}

void BhvEasyRecycle::ResetLifeTime(float timer) {
  if (timer != -1) lifeTimeMax = timer;
  lifeTime = lifeTimeMax;
}
