/*
 * Runs the state machine one step per update. With no state playing, Step enters the first one at
 * time 0; later steps advance the time, then take at most one transition or else tell the current
 * state's behaviours of the update. Play and transitions both go through Enter, which brings
 * mCurrent, mTime and mInfo into agreement before the new state's behaviours are told. The current
 * state is tracked by index, since adding a state can move the list.
 */
#include "engine/animator.h"

#include "engine/log.h"
#include "engine/time.h"

namespace engine {

// The returned reference holds until the next AddState, which may move the list.
Animator::State& Animator::AddState(const std::string& name, float length, bool loop) {
  State s;
  s.name = name;
  s.length = length;
  s.loop = loop;
  mStates.push_back(std::move(s));
  return mStates.back();
}

void Animator::AddTransition(const std::string& from, const std::string& to, const std::string& trigger,
                             float exitTime) {
  mTransitions.push_back({from, to, trigger, exitTime});
}

Animator::State* Animator::FindState(const std::string& name) {
  for (auto& s : mStates)
    if (s.name == name) return &s;
  return nullptr;
}

bool Animator::GetTrigger(const std::string& name) const {
  auto it = mTriggers.find(name);
  return it != mTriggers.end() && it->second;
}

float Animator::GetFloat(const std::string& name) const {
  auto it = mFloats.find(name);
  return it == mFloats.end() ? 0.0f : it->second;
}

void Animator::Enter(State* next) {
  if (mCurrent >= 0) {
    // Copies: a behaviour may add states (and so move the list) while it is told.
    const auto behaviours = mStates[static_cast<size_t>(mCurrent)].behaviours;
    const AnimatorStateInfo left = mInfo;
    for (const auto& b : behaviours) b->OnStateExit(this, left);
  }
  mCurrent = static_cast<int>(next - mStates.data());
  mTime = 0;
  mInfo = {next->name, next->length, next->loop, 0};
  const auto behaviours = next->behaviours;
  const AnimatorStateInfo entered = mInfo;
  for (const auto& b : behaviours) b->OnStateEnter(this, entered);
}

bool Animator::Play(const std::string& name) {
  State* s = FindState(name);
  if (!s) {
    Log::Warning("Animator: no state " + name + " on " + gameObject()->name());
    return false;
  }
  Enter(s);
  return true;
}

void Animator::Update() { Step(Time::deltaTime); }

void Animator::Step(float dt) {
  if (mStates.empty()) return;
  if (mCurrent < 0) {
    Enter(&mStates.front());
    return;  // the entry frame plays from 0
  }
  const State& cur = mStates[static_cast<size_t>(mCurrent)];
  mTime += dt * cur.speed;
  // Looping states count on: 1.25 s into a 0.5 s state at speed 1 gives 2.5. A state of length 0
  // stands at 1 at once.
  float n = cur.length > 0 ? mTime / cur.length : 1.0f;
  if (!cur.loop && n > 1) n = 1;  // a state that plays once holds its last picture
  mInfo.normalizedTime = n;
  // Tried in the order added; the first that passes every check wins.
  for (const Transition& t : mTransitions) {
    if (!t.from.empty() && t.from != cur.name) continue;
    if (t.to == cur.name && t.from.empty()) continue;  // "any state" does not restart itself
    if (t.exitTime >= 0 && n < t.exitTime) continue;
    // A trigger that no transition takes stays set for later steps.
    if (!t.trigger.empty() && !GetTrigger(t.trigger)) continue;
    if (t.trigger.empty() && t.exitTime < 0) continue;  // a transition needs a condition
    State* next = FindState(t.to);
    if (!next) continue;
    if (!t.trigger.empty()) mTriggers[t.trigger] = false;  // a trigger is used up by its transition
    Enter(next);
    return;
  }
  // Copied as in Enter, because a behaviour may add states here too.
  const auto behaviours = cur.behaviours;
  const AnimatorStateInfo info = mInfo;
  for (const auto& b : behaviours) b->OnStateUpdate(this, info);
}

}  // namespace engine
