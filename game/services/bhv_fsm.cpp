#include "game/services/bhv_fsm.h"

#include <algorithm>
#include <cctype>

#include "engine/log.h"
#include "engine/time.h"

namespace {
bool IsBlank(const std::string& s) {
  return std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}
}  // namespace

std::string BhvFSM::MessageName(const std::string& state, const char* phase) {
  std::string name = state;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return "On" + name + phase;
}

void BhvFSM::Send(const std::string& state, const char* phase) { gameObject()->SendMessage(MessageName(state, phase)); }

void BhvFSM::AddState(const std::string& state) {
  if (std::find(stateList.begin(), stateList.end(), state) != stateList.end()) {
    engine::Log::Warning("FSM:Had added " + state);
    return;
  }
  stateList.push_back(state);
  if (stateList.size() == 1) currentState = state;
}

void BhvFSM::AddStates(const std::vector<std::string>& states) {
  for (const auto& s : states) AddState(s);
}

std::string BhvFSM::GetState(const std::string& state) const {
  return std::find(stateList.begin(), stateList.end(), state) != stateList.end() ? state : std::string();
}

void BhvFSM::ChangeState(const std::string& state) {
  if (GetState(state).empty()) {
    // As in FSM: a name the machine does not hold leaves it where it is.
    engine::Log::Warning("FSM:STATE " + state + " NOT IN LIST");
    return;
  }
  const std::string left = currentState;
  if (!IsBlank(left)) Send(left, "Exit");
  preState = left;
  currentState = state;
  duration = 0;
  Send(state, "Enter");
  if (debug) engine::Log::Info(left + " > " + currentState);
}

void BhvFSM::RemoveAllState() {
  if (!IsBlank(currentState)) {
    Send(currentState, "Exit");
    currentState.clear();
  }
  stateList.clear();
}

void BhvFSM::Update() {
  if (paused || engine::Time::deltaTime == 0 || currentState.empty()) return;
  duration += engine::Time::deltaTime;
  Send(currentState, "Update");
}
