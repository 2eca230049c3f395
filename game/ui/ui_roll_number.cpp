/*
 * Rolls a displayed number toward its target and turns it into text. A new target goes through
 * Scroll, which sets isScrolling at once or after runWaitTimer; Update then moves value each
 * frame, rewrites the label and raises the end events on arrival. Stop and ForceSetValue cut the
 * roll short.
 */
#include "game/ui/ui_roll_number.h"

#include <fmt/format.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <string_view>

#include "engine/time.h"
#include "engine/ui/text.h"

using KivUtils::StringTool;

std::string UIRollNumber::ParseTimer(float timer, bool isFullTimer) { return StringTool::ParseTimer(timer, isFullTimer); }

std::string UIRollNumber::Format(float value, VALUE_TYPE type) {
  if (type != VALUE_TYPE::KMBT_FIXED2) return StringTool::Format(value, type, false);
  // The label's short form keeps one decimal.
  if (value >= FLT_MAX) return "MAX";
  if (value >= 1e15f) return StringTool::ShortScientific(value);
  if (value >= 1e12f) return fmt::format("{:.1f}T", value / 1e12f);
  if (value >= 1e9f) return fmt::format("{:.1f}B", value / 1e9f);
  if (value >= 1e6f) return fmt::format("{:.1f}M", value / 1e6f);
  // The unit is chosen before rounding, so 999999 reads 1000.0K. Negative numbers pass none of
  // these thresholds and read as plain integers.
  if (value >= 9999.0f) return fmt::format("{:.1f}K", value / 1000.0f);
  return StringTool::Format(value, VALUE_TYPE::INTEGER, false);
}

std::string UIRollNumber::TextFor(float v) const {
  std::string s = Format(v, valueType);
  const std::string_view placeholder = REPLACE_STRING;
  if (formatTemplate.find(placeholder) != std::string::npos) {
    std::string out;
    size_t at = 0;
    // Searching resumes after each placeholder in the template, so the inserted number is never
    // scanned. A template without a placeholder is ignored.
    for (size_t hit; (hit = formatTemplate.find(placeholder, at)) != std::string::npos; at = hit + placeholder.size())
      out += formatTemplate.substr(at, hit - at) + s;
    s = out + formatTemplate.substr(at);
  }
  if (v >= 0 && showPlusSymbol) s = "+" + s;
  return s;
}

void UIRollNumber::RefreshText() {
  if (!textLabel || valueType == VALUE_TYPE::CUSTOMER) return;
  std::string s = TextFor(value);
  if (s != textLabel->text()) textLabel->SetText(std::move(s));
}

void UIRollNumber::Awake() {
  if (!textLabel) textLabel = GetComponent<engine::Text>();
  if (playAtStart) {
    RefreshText();
    Scroll();
  }
}

void UIRollNumber::Scroll() {
  if (isScrolling) return;  // the roll goes on toward the new target
  if (runWaitTimer > 0) {
    if (isDelayWait) return;
    isDelayWait = true;
    mDelay = StartRoutine(DelayedScroll());
    if (!mDelay) isDelayWait = false;  // an inactive object cannot wait: it starts when woken
    return;
  }
  isScrolling = true;
}

engine::Routine UIRollNumber::DelayedScroll() {
  co_await engine::WaitForSeconds(runWaitTimer);
  isDelayWait = false;
  isScrolling = true;
}

void UIRollNumber::Stop() {
  value = _targetValue;
  if (isDelayWait) {
    StopRoutine(mDelay);
    isDelayWait = false;
  }
  isScrolling = false;
  RefreshText();
}

// With value and target equal, Scroll still leads to one Update that ends the roll and raises
// scrollEndEvent; Stop alone raises nothing.
void UIRollNumber::ForceSetValue(float v) {
  Stop();
  _targetValue = value = v;
  Scroll();
  RefreshText();
}

void UIRollNumber::Update() {
  if (!isScrolling) return;
  // Covers a share of the remaining gap: at 60 frames a second and lerpValue 0.1, a roll from 0 to
  // 100 goes 10, 19, 27.1. The cap at 1 keeps a long frame from overshooting.
  value = value + (_targetValue - value) * std::min(1.0f, engine::Time::deltaTime * 60.0f * lerpValue);
  RefreshText();
  if (std::fabs(value - _targetValue) <= 0.001f) {
    value = _targetValue;
    isScrolling = false;
    // Copied because a handler may change the list; isScrolling is already false, so a handler can
    // also start a new roll.
    const auto events = scrollEndEvent;
    for (const auto& e : events)
      if (e) e();
  }
}
