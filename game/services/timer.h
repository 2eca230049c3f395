#pragma once
// A plain timer advanced by explicit Tick calls: running, finished, a flag for the one tick in
// which it finished, and looping (a looping timer spends one tick finished, then starts from 0).
namespace KivUtils {

class Timer {
 public:
  enum class State { Idle = 0, Running = 1, Finished = 2 };

  Timer() = default;
  Timer(float duration, bool loop) : duration(duration), loop(loop) {}

  State state = State::Idle;
  State _lastState = State::Idle;
  float duration = 1;
  float elapseTime = 0;
  bool loop = false;
  bool paused = false;

  // 0 s or less runs for 0.01 s.
  void StartTimer(float duration, bool loop);
  // -1 stands for the frame's elapsed time.
  void Tick(float dt = -1);

  bool IsRunning() const { return state == State::Running; }
  bool IsFinshed() const { return state == State::Finished; }
  bool OnFinished() const { return mOnFinished; }
  float progress() const;
  float ElapseTime() const { return elapseTime; }
  void SetElapseTime(float t) { elapseTime = t; }
  float LeftTime() const;

 private:
  bool mOnFinished = false;
};

}  // namespace KivUtils
