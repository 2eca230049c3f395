#pragma once
// A self-driven state machine of named states on a scene object: it reaches the state code by
// sending "On" + State + "Enter"/"Update"/"Exit" to the components of its own object.
#include <string>
#include <vector>

#include "engine/object.h"

class BhvFSM : public engine::ComponentOf<BhvFSM> {
 public:
  std::vector<std::string> stateList;
  bool debug = false;
  std::string currentState;
  std::string preState;
  float duration = 0;
  bool paused = false;

  // "idle", "Enter" -> "OnIdleEnter".
  static std::string MessageName(const std::string& state, const char* phase);

  void AddState(const std::string& state);
  void AddStates(const std::vector<std::string>& states);
  // The name when listed, else the empty string.
  std::string GetState(const std::string& state) const;
  bool CompareState(const std::string& state) const { return currentState == state; }
  void ChangeState(const std::string& state);
  void ResetState() { ChangeState(currentState); }
  void RemoveAllState();

  void Update() override;

 private:
  void Send(const std::string& state, const char* phase);
};
