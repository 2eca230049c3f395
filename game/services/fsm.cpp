#include "game/services/fsm.h"

#include <algorithm>

#include "engine/log.h"
#include "engine/time.h"

FSM::StatePtr FSM::AddState(const std::string& name, std::function<void()> onEnter, std::function<void()> onUpdate,
                            std::function<void()> onExit) {
  auto state = std::make_shared<State>(name, std::move(onEnter), std::move(onUpdate), std::move(onExit));
  AddState(state);
  return state;
}

void FSM::AddState(const StatePtr& state) {
  if (!state) return;
  if (std::find(fsmList.begin(), fsmList.end(), state) != fsmList.end()) {
    engine::Log::Warning("FSM:Had added " + state->Name());
    return;
  }
  fsmList.push_back(state);
  if (fsmList.size() == 1) mCurrentState = state;
}

void FSM::AddStates(const std::vector<StatePtr>& states) {
  for (const auto& s : states) AddState(s);
}

FSM::StatePtr FSM::GetState(const std::string& stateName) const {
  for (const auto& s : fsmList)
    if (s->Name() == stateName) return s;
  return nullptr;
}

FSM::StatePtr FSM::GetState(const StatePtr& state) const {
  return std::find(fsmList.begin(), fsmList.end(), state) != fsmList.end() ? state : nullptr;
}

void FSM::ChangeState(const StatePtr& state) {
  if (!state) {
    engine::Log::Warning("FSM:STATE IS NULL");
    return;
  }
  if (!GetState(state)) {
    // Entering a state the machine does not hold would leave it in a state it cannot name.
    engine::Log::Warning("FSM:STATE " + state->Name() + " NOT IN LIST");
    return;
  }
  StatePtr left = mCurrentState;
  if (left) left->OnExit();
  mPreState = left;
  mCurrentState = state;
  duration = 0;
  state->OnEnter();
  if (debug) engine::Log::Info((left ? left->Name() : std::string()) + " > " + state->Name());
}

void FSM::Tick(float timer) {
  if (timer == -1) timer = engine::Time::deltaTime;
  if (timer == 0 || paused || !mCurrentState) return;
  duration += engine::Time::deltaTime;
  // Held: the update action may change or remove the state.
  StatePtr current = mCurrentState;
  current->OnUpdate();
}

void FSM::SendMessage(const std::string& function) {
  auto it = callbackDic.find(function);
  if (it != callbackDic.end() && it->second) it->second();
}

void FSM::RemoveAllState() {
  if (mCurrentState) {
    StatePtr left = mCurrentState;
    left->OnExit();
    mCurrentState.reset();
  }
  fsmList.clear();
}
