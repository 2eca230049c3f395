#pragma once
// Plays, stops and scales the particle systems of one effect object (its own and its children's);
// an effect handed out by the EffectManager can go back to its pool by itself once every particle
// has died.
#include <vector>

#include "engine/object.h"

namespace engine {
class ParticleSystem;
}

class BhvParticleCtrl : public engine::ComponentOf<BhvParticleCtrl> {
 public:
  bool isFromEffectManager = false;  // added by the EffectManager, not by the effect's builder
  bool recycleOnStop = false;        // back into the EffectManager's pool of the object's name when done

  void Play();
  void Stop(bool clear = false);
  void SetScale(float scale);
  // Some system is still emitting or has particles flying.
  bool IsAlive() const;
  std::vector<engine::ParticleSystem*> Systems() const;

  void LateUpdate() override;

 private:
  bool mWasAlive = false;
};
