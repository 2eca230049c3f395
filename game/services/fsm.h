#pragma once
// A plain finite-state machine of state objects with enter, update and exit actions, driven by an
// explicit Tick. The first state added is current without having been entered.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class FSM {
 public:
  class IState {
   public:
    virtual ~IState() = default;
    virtual const std::string& Name() const = 0;
    virtual void OnEnter() = 0;
    virtual void OnUpdate() = 0;
    virtual void OnExit() = 0;
  };

  class State : public IState {
   public:
    State(std::string name, std::function<void()> onEnter = {}, std::function<void()> onUpdate = {},
          std::function<void()> onExit = {})
        : name(std::move(name)), onEnter(std::move(onEnter)), onUpdate(std::move(onUpdate)), onExit(std::move(onExit)) {}
    std::string name;
    std::function<void()> onEnter, onUpdate, onExit;
    const std::string& Name() const override { return name; }
    void OnEnter() override { if (onEnter) onEnter(); }
    void OnUpdate() override { if (onUpdate) onUpdate(); }
    void OnExit() override { if (onExit) onExit(); }
  };

  using StatePtr = std::shared_ptr<IState>;

  explicit FSM(bool debug = false) : debug(debug) {}

  std::vector<StatePtr> fsmList;
  bool debug = false;
  float duration = 0;
  bool paused = false;
  std::map<std::string, std::function<void()>> callbackDic;

  IState* currentState() const { return mCurrentState.get(); }
  IState* preState() const { return mPreState.get(); }

  StatePtr AddState(const std::string& name, std::function<void()> onEnter = {}, std::function<void()> onUpdate = {},
                    std::function<void()> onExit = {});
  void AddState(const StatePtr& state);
  void AddStates(const std::vector<StatePtr>& states);
  StatePtr GetState(const std::string& stateName) const;
  StatePtr GetState(const StatePtr& state) const;
  bool CompareState(const StatePtr& state) const { return state && state == mCurrentState; }
  bool CompareState(const std::string& stateName) const { return mCurrentState && mCurrentState->Name() == stateName; }
  void ChangeState(const StatePtr& state);
  void ChangeState(const std::string& stateName) { ChangeState(GetState(stateName)); }
  // The current state is exited and entered again; its duration restarts.
  void ResetState() { ChangeState(mCurrentState); }
  // -1 stands for the frame's elapsed time; a tick of 0 does nothing. The duration always grows by
  // the frame's elapsed time.
  void Tick(float timer = -1);
  void SendMessage(const std::string& function);
  void RemoveAllState();

 private:
  StatePtr mCurrentState;
  StatePtr mPreState;
};
