#include "game/farm/ui_horse_race_lamp.h"

#include "engine/tween.h"

using engine::Vector3;

void UIHorseRaceLamp::Start() {
  engine::Transform* trs = transform();
  for (int i = 0; i < trs->childCount(); ++i) trs->GetChild(i)->SetLocalPosition({0, height * i, 0});
}

void UIHorseRaceLamp::OnEnable() { mTicker = StartRoutine(Ticker()); }

void UIHorseRaceLamp::OnDisable() { StopRoutine(mTicker); }

engine::Routine UIHorseRaceLamp::Ticker() {
  while (true) {
    engine::Transform* trs = transform();
    int count = trs->childCount();
    // With no items there is nothing to slide (and no remainder to take): the count goes on.
    if (count > 0) {
      int cur = index % count;
      int prev = (index - 1) % count;  // -1 when index is 0: no child slides out
      auto children = trs->children();
      for (int i = 0; i < static_cast<int>(children.size()); ++i) {
        if (i == cur)
          engine::Tweens::LocalMove(children[i], Vector3(0, 0, 0), transitionTime);
        else if (i == prev)
          engine::Tweens::LocalMove(children[i], Vector3(0, height, 0), transitionTime);
        else
          children[i]->SetLocalPosition({0, -height, 0});
      }
    }
    co_await engine::WaitForSeconds(displayTime);
    ++index;
  }
}
