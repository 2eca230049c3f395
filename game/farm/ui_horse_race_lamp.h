#pragma once
// A vertical ticker: its children take turns sliding up into view, one at a time, each shown for
// `displayTime` seconds.
#include <cstdint>

#include "engine/object.h"

class UIHorseRaceLamp : public engine::ComponentOf<UIHorseRaceLamp> {
 public:
  int32_t index = 0;           // the item shown now, counting up from 0
  float height = 60;           // item spacing
  float transitionTime = 1;    // seconds of one slide
  float displayTime = 1;       // seconds between two slides

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Routine Ticker();
  engine::RoutineHandle mTicker;
};
