#pragma once
// A label that counts a number of seconds down in one of six styles and raises its finish events
// when it reaches zero (the label keeps the last value it showed).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {
class Text;
}

class UITextTimer : public engine::ComponentOf<UITextTimer> {
 public:
  enum class TIMER_TYPE {
    INTER = 0,
    PERCENTAGE = 1,
    TIMER_MINUTE = 2,
    TIMER_SECOND = 3,
    TIMER_MINUTE_SECOND = 4,
    TIMER_MS = 5,
  };

  engine::Text* textLabel = nullptr;  // the Text on the same object when left empty
  std::string finishLabelString;
  TIMER_TYPE timeType = TIMER_TYPE::TIMER_SECOND;
  std::string timerTag;
  float timer = 0;
  float targetTimer = 9.9f;
  bool isPause = true;
  std::vector<std::function<void()>> finishEvents;
  bool activeAtStart = false;
  static inline std::map<std::string, UITextTimer*> _timer_dics;  // kept for scenes; nothing fills it

  void StartTimer(float timeSecond, const std::string& finishText = {}, const std::string& tag = {});
  void StopTimer(bool forceTrigger = false);
  // The part of the countdown already run, 0 to 1.
  float getPercentage() const;
  // The first timer under `obj` (itself included, inactive ones too) with this tag.
  static UITextTimer* Find(engine::GameObject* obj, const std::string& tag);
  // "ms": 01:02:05:500, "min": 01:02, "min-sec": 62:05, else ("sec"): 01:02:05.
  static std::string ParseTimeStamp(float timeStamp, const std::string& timerUnit);
  std::string TextFor(float t) const;

  void Awake() override;
  void Update() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(textLabel); }

 private:
  void RefreshText();
  void RaiseFinish();
};
