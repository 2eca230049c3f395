#pragma once
// A scene component that counts frame time by itself and runs its action list at the end of each
// cycle, for a number of cycles or endlessly, with an optional random spread of later cycles.
#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

class BhvTimer : public engine::ComponentOf<BhvTimer> {
 public:
  bool activeAtStart = true;
  std::string tid;
  int targetLoop = 0;  // 0 or less: endless
  float curTime = 0;
  float endTime = 0;
  float targetTime = 2;
  int loopTime = 0;
  float targetTimeRandom = 0;
  std::vector<std::function<void()>> OnTimeEvents;

  void Awake() override;
  void Update() override;

  void StartTimer();
  void StartTimer(float interval, int repeat, float timeRnd);
  void DelayStartTimer(float delay, float interval);
  void StopTimer() { mRunning = false; }
  void ResetTime() { curTime = 0; }
  float GetProgress() const { return targetTime != 0 ? curTime / targetTime : 0; }
  float CurTime() const { return curTime; }
  float LeftTime() const { return endTime - curTime; }
  bool isRunning() const { return mRunning; }

 private:
  engine::Routine DelayStart(float delay);
  bool mRunning = false;
};
