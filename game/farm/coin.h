#pragma once
// The HUD's coin counter: rolls the shown number to the player's coins whenever they change;
// changes that come quickly roll one after the other.
#include <cstdint>

#include "engine/object.h"
#include "engine/tween.h"

namespace engine {
class Text;
}

class Coin : public engine::ComponentOf<Coin> {
 public:
  engine::Text* textCoin = nullptr;
  engine::TweenHandle mSequence;  // kept for the component's life: new rolls are appended to it
  int32_t coinOld = 0;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  void CoinDirty();
  void AddEventListener();
  void RemoveEventListener();

  void RemapReferences(engine::ReferenceRemapper& r) override;

 private:
  engine::Sequence& KeptSequence();
};
