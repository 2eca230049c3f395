/*
 * Puts a configured BhvSine on each direct child, reusing one already there.
 */
#include "game/ui/bhv_sine_group.h"

#include <vector>

void BhvSineGroup::Awake() {
  const std::vector<engine::Transform*> children = transform()->children();  // a copy: adding changes nothing here
  for (engine::Transform* child : children) {
    BhvSine* sine = child->GetComponent<BhvSine>();
    if (!sine) sine = child->gameObject()->AddComponent<BhvSine>();
    sine->period = period;
    sine->periodOffset = periodOffset + intervalTime * static_cast<float>(child->GetSiblingIndex());
    sine->wave = wave;
    sine->movement = movement;
    sine->SetMagnitude(magnitude);
    // Runs after the settings because it derives the phase from them: period 4, interval 0.5 and
    // no base offset start sibling 2 a quarter cycle ahead.
    sine->Init();
  }
}
