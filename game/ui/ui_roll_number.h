#pragma once
// A label whose number rolls smoothly toward a target and reads in one of nine styles (plain,
// fixed decimals, clock time, percent, short form with K/M/B/T, thousands separators), inside an
// optional template such as "金币 {{0}}".
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"
#include "game/util/string_tool.h"

namespace engine {
class Text;
}

class UIRollNumber : public engine::ComponentOf<UIRollNumber> {
 public:
  using VALUE_TYPE = KivUtils::StringTool::VALUE_TYPE;
  static constexpr const char* REPLACE_STRING = "{{0}}";

  engine::Text* textLabel = nullptr;  // the Text on the same object when left empty
  float value = 0;
  bool showPlusSymbol = false;
  float lerpValue = 0.1f;
  bool playAtStart = true;
  float runWaitTimer = 0;
  std::string formatTemplate = "{{0}}";
  VALUE_TYPE valueType = VALUE_TYPE::INTEGER;
  bool isScrolling = false;
  bool isDelayWait = false;
  std::vector<std::function<void()>> scrollEndEvent;

  float targetValue() const { return _targetValue; }
  void SetTargetValue(float v) {
    _targetValue = v;
    Scroll();
  }
  void ScrollTo(float target) { SetTargetValue(target); }
  void Scroll();
  void ForceSetValue(float v);
  void Stop();

  // The text of a number in a style; the short form has one decimal (9999 reads 10.0K).
  static std::string Format(float value, VALUE_TYPE type);
  static std::string ParseTimer(float timer, bool isFullTimer);
  // What the label shows for `value` with this component's style, template and sign.
  std::string TextFor(float v) const;

  void Awake() override;
  void Update() override;
  void RemapReferences(engine::ReferenceRemapper& r) override { r(textLabel); }

 private:
  void RefreshText();
  engine::Routine DelayedScroll();
  float _targetValue = 0;
  engine::RoutineHandle mDelay;
};
