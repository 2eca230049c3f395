#pragma once
// Keeps a skeletal figure (a farm animal, the farmer) alive: it switches at random between its
// looping idle animations and, now and then, fades in a one-off animation. It is the farm's
// ambient motion: it holds still while engine::AmbientMotion is paused.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "engine/object.h"
#include "engine/skeleton/armature.h"

class ArmatureRandomPlay : public engine::ComponentOf<ArmatureRandomPlay> {
 public:
  std::vector<std::string> loopArr;  // the looping animations to choose from
  std::vector<std::string> onceArr;  // the one-off animations
  int32_t onceRate = 50;             // percent chance of a one-off when a switch happens
  std::mt19937 rd;                   // the component's own generator, seeded at start
  engine::Armature* arm = nullptr;
  std::string amnName;               // a loop animation a random pick does not restart

  void Start() override;
  // Holds the figure still while ambient motion is paused (nobody has touched the game for a
  // while), and lets it go on where it stood when the pause ends.
  void Update() override;
  void OnDestroy() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(arm); }

  void PlayLoopAnimation();
  void PlayOnceAnimation();
  // Both notifications (an animation completed, or completed one loop) come here.
  void OnAnimationEventHandler(const std::string& type, const engine::ArmatureEvent& eventObject);

 private:
  // A draw from 0 to count - 1 with `rd`, the same on every machine for a seed.
  int Next(int count);
  void StopListening();
  // Whose notifications this component listens to; a copy listens to nothing until its own Start.
  struct Listening {
    engine::Ref<engine::Armature> armature;
    engine::Armature::ListenerId completeId = 0, loopCompleteId = 0;
    Listening() = default;
    Listening(const Listening&) {}
    Listening& operator=(const Listening&) { return *this; }
  };
  Listening mListening;
  bool mHeld = false;
  float mHeldTimeScale = 1;
};
