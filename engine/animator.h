#pragma once
// A small animation state machine: named states with a length and a loop flag, transitions on a
// trigger or at an exit time, triggers and float parameters, and state behaviours that are told
// when their state is entered, updated each frame and exited. Normalised time counts the state's
// cycles: 0 on entry, 1 at the end of the first cycle, 2.5 halfway through the third.
//
//   Animator* a = go->AddComponent<Animator>();
//   a->AddState("Idle", 1.0f, true).behaviours.push_back(std::make_shared<MyBehaviour>());
//   a->AddState("Jump", 0.5f, false);
//   a->AddTransition("Idle", "Jump", "jump");       // when the trigger "jump" is set
//   a->AddTransition("Jump", "Idle", "", 1.0f);     // when the jump has played once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/object.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
  std::string name;
  float length = 0;
  bool loop = false;
  float normalizedTime = 0;
  bool IsName(const std::string& n) const { return name == n; }
};

class StateMachineBehaviour {
 public:
  virtual ~StateMachineBehaviour() = default;
  virtual void OnStateEnter(Animator* animator, const AnimatorStateInfo& stateInfo) {}
  virtual void OnStateUpdate(Animator* animator, const AnimatorStateInfo& stateInfo) {}
  virtual void OnStateExit(Animator* animator, const AnimatorStateInfo& stateInfo) {}
};

class Animator : public ComponentOf<Animator> {
 public:
  struct State {
    std::string name;
    float length = 1;  // seconds of one cycle
    bool loop = false;
    float speed = 1;
    std::vector<std::shared_ptr<StateMachineBehaviour>> behaviours;
  };
  struct Transition {
    std::string from;     // empty: from any state
    std::string to;
    std::string trigger;  // empty: no trigger needed
    float exitTime = -1;  // normalised time at which it may fire; below 0: at any time
  };

  // The first state added is the default one, entered in the first update.
  State& AddState(const std::string& name, float length, bool loop);
  void AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                     float exitTime = -1);
  State* FindState(const std::string& name);

  void SetTrigger(const std::string& name) { mTriggers[name] = true; }
  void ResetTrigger(const std::string& name) { mTriggers[name] = false; }
  bool GetTrigger(const std::string& name) const;
  void SetFloat(const std::string& name, float value) { mFloats[name] = value; }
  float GetFloat(const std::string& name) const;

  // Goes to the state now (exit of the old state, enter of the new one). False for an unknown name.
  bool Play(const std::string& name);
  // The state playing, or an empty name before the first update.
  const AnimatorStateInfo& GetCurrentAnimatorStateInfo() const { return mInfo; }

  void Update() override;
  // Advances the machine by `dt` seconds (Update uses the frame time).
  void Step(float dt);

 private:
  void Enter(State* state);
  std::vector<State> mStates;
  std::vector<Transition> mTransitions;
  std::map<std::string, bool> mTriggers;
  std::map<std::string, float> mFloats;
  int mCurrent = -1;
  float mTime = 0;
  AnimatorStateInfo mInfo;
};

}  // namespace engine
