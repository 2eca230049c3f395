/*
 * Counts seconds down and writes them to a label. StartTimer fills timer and targetTimer and
 * clears isPause; from then on Update takes off the frame time and redraws through TextFor, until
 * zero pauses the timer and raises the finish events.
 */
#include "game/ui/ui_text_timer.h"

#include <algorithm>
#include <cmath>

#include "engine/time.h"
#include "engine/ui/text.h"

namespace {
std::string Pad(int64_t v) { return v < 10 ? "0" + std::to_string(v) : std::to_string(v); }
// A target of zero or less counts as complete; with target 10 and 2.5 left the result is 0.75.
float Percentage(float target, float left) { return target <= 0 ? 1 : std::clamp((target - left) / target, 0.0f, 1.0f); }
}  // namespace

std::string UITextTimer::ParseTimeStamp(float t, const std::string& unit) {
  const auto ms = static_cast<int64_t>(std::floor(std::fmod(t * 1000.0f, 1000.0f)));
  const auto S = static_cast<int64_t>(std::floor(std::fmod(t, 60.0f)));
  const auto M = static_cast<int64_t>(std::floor(std::fmod(t / 60.0f, 60.0f)));
  // Whole days are dropped: 90000 s is 25 hours and gives 1.
  const auto H = static_cast<int64_t>(std::floor(std::fmod(t / 3600.0f, 24.0f)));
  if (unit == "ms") return Pad(H) + ":" + Pad(M) + ":" + Pad(S) + ":" + (ms < 100 ? "0" : "") + std::to_string(ms);
  if (unit == "min") return Pad(H) + ":" + Pad(M);
  if (unit == "min-sec") return std::to_string(M + 60 * H) + ":" + Pad(S);
  return Pad(H) + ":" + Pad(M) + ":" + Pad(S);
}

float UITextTimer::getPercentage() const { return Percentage(targetTimer, timer); }

std::string UITextTimer::TextFor(float t) const {
  switch (timeType) {
    // Rounds to the nearest whole number, so the label can already read 0 during the last half
    // second.
    case TIMER_TYPE::INTER: return std::to_string(static_cast<int64_t>(std::nearbyint(t)));
    case TIMER_TYPE::PERCENTAGE:
      return std::to_string(static_cast<int64_t>(std::floor(Percentage(targetTimer, t) * 100.0f))) + "%";
    case TIMER_TYPE::TIMER_MINUTE: return ParseTimeStamp(t, "min");
    case TIMER_TYPE::TIMER_MINUTE_SECOND: return ParseTimeStamp(t, "min-sec");
    case TIMER_TYPE::TIMER_MS: return ParseTimeStamp(t, "ms");
    default: return ParseTimeStamp(t, "sec");
  }
}

void UITextTimer::RefreshText() {
  if (textLabel) textLabel->SetText(TextFor(timer));
}

void UITextTimer::RaiseFinish() {
  const auto events = finishEvents;
  for (const auto& e : events)
    if (e) e();
}

void UITextTimer::Awake() {
  if (!textLabel) textLabel = GetComponent<engine::Text>();
  if (activeAtStart) StartTimer(targetTimer, finishLabelString, {});
}

// Empty texts keep the earlier label string and tag. The label changes only at the next Update,
// where a time of zero or less finishes at once.
void UITextTimer::StartTimer(float timeSecond, const std::string& finishText, const std::string& tag) {
  if (!tag.empty()) timerTag = tag;
  if (!finishText.empty()) finishLabelString = finishText;
  timer = targetTimer = timeSecond;
  isPause = false;
}

// Forcing raises the events even if the timer was already paused; timer keeps its remaining
// seconds.
void UITextTimer::StopTimer(bool forceTrigger) {
  isPause = true;
  if (forceTrigger) RaiseFinish();
}

void UITextTimer::Update() {
  if (isPause) return;
  timer -= engine::Time::deltaTime;
  if (timer <= 0) {
    // Set before the events, so a handler that calls StartTimer is not paused again afterwards.
    isPause = true;
    RaiseFinish();
    return;
  }
  RefreshText();
}

UITextTimer* UITextTimer::Find(engine::GameObject* obj, const std::string& tag) {
  if (!obj) return nullptr;
  // An empty tag matches the first timer that was never given one.
  for (UITextTimer* t : obj->GetComponentsInChildren<UITextTimer>(true))
    if (t->timerTag == tag) return t;
  return nullptr;
}
