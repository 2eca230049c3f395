/*
 * Runs coroutines and delayed calls on behalf of components, with one shared SchedulerState
 * holding both lists. A co_await reaches an await_transform overload, which writes the wait into
 * the routine's RoutineState; control then drops back into Resume, and RunFixedStep or RunDue
 * later resumes the routine once that wait is met. Ending, stopping and cancelling just mark a
 * record, because a pass or a caller up the stack may still hold a pointer to it; Sweep frees the
 * marked ones afterwards. BeginFixedStep has to come before RunFixedStep in a step, since the
 * counter it raises is what makes those waits due.
 */
#include "engine/routine.h"

#include <algorithm>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.h"
#include "engine/object.h"
#include "engine/time.h"
#include "engine/world.h"

namespace engine {

enum class WaitKind { None, Frame, Seconds, Realtime, FixedStep, Until, While, Child };

// Bookkeeping for one launched routine, allocated by Launch. It owns the coroutine frame through
// handle and stays valid after the end or a stop, until Sweep or Reset frees both.
struct RoutineState {
  Routine::Handle handle;
  Component* owner = nullptr;  // nulled when the owner stops it for good (destroyed)
  uint64_t id = 0;
  WaitKind kind = WaitKind::None;
  // Absolute time, on the game clock for Seconds and on the unscaled clock for Realtime.
  double until = 0;
  int waitFrame = 0;
  uint64_t waitFixedStep = 0;
  std::function<bool()> predicate;
  RoutineState* parent = nullptr;
  RoutineState* child = nullptr;
  bool childDone = false;
  bool stopped = false;
  bool ended = false;
  bool running = false;
};

namespace {

// Game time is compared with a small tolerance so 51 frames of 1/60 s satisfy a 0.85 s wait.
constexpr double kTimeEpsilon = 1e-5;

}  // namespace

struct InvokeEntry {
  InvokeId id;
  Component* owner;
  std::function<void()> fn;
  double due;
  float rate;
  // Frame of registration, or of the latest firing for a repeating call; the entry cannot fire
  // again in that frame.
  int frameAdded;
  bool cancelled = false;
};

namespace {

struct SchedulerState {
  std::vector<RoutineState*> routines;  // in start order
  std::unordered_map<uint64_t, RoutineState*> byId;
  std::vector<std::unique_ptr<InvokeEntry>> invokes;
  // Shared by routines and delayed calls and raised before use, so ids start at 1 and 0 can mean
  // an empty handle.
  uint64_t nextId = 0;
  uint64_t fixedSteps = 0;
  size_t live = 0;
};

SchedulerState& S() {
  static SchedulerState* s = new SchedulerState();  // never freed: reachable until exit
  return *s;
}

std::string OwnerName(const Component* c) {
  return c && c->gameObject() ? c->gameObject()->name() : std::string("<no object>");
}

void MarkEnded(RoutineState* s) {
  if (s->ended || s->stopped) return;
  s->ended = true;
  --S().live;
  if (RoutineState* p = s->parent) {
    s->parent = nullptr;
    p->childDone = true;
    p->child = nullptr;
  }
}

// Links between parent and child are cut here, so the sweep never follows a pointer.
void MarkStopped(RoutineState* s) {
  if (s->stopped) return;
  if (!s->ended) --S().live;
  s->stopped = true;
  s->predicate = nullptr;
  if (RoutineState* c = s->child) {
    s->child = nullptr;
    MarkStopped(c);
  }
  if (RoutineState* p = s->parent) {
    s->parent = nullptr;
    if (!p->stopped) {
      // A parent that is still alive is released rather than stopped: childDone lets the next
      // RunDue pass that reaches it resume it.
      p->childDone = true;
      p->child = nullptr;
    }
  }
}

// Resumes once; the body runs up to its next co_await or its end.
void Resume(RoutineState* s) {
  s->kind = WaitKind::None;
  s->running = true;
  {
    World::CallbackScope scope;
    s->handle.resume();
  }
  s->running = false;
  if (s->handle.done()) {
    // The frame still exists at final suspension, so the promise can be read. The exception is
    // rethrown so that LogException runs while it is the one being handled.
    if (auto& error = s->handle.promise().error) {
      std::exception_ptr e = std::exchange(error, nullptr);
      try {
        std::rethrow_exception(e);
      } catch (...) {
        World::LogException("routine", OwnerName(s->owner));
      }
    }
    RoutineState* parent = s->parent;
    MarkEnded(s);
    // A parent waiting for this child goes straight on, in the same pass.
    if (parent && !parent->stopped && !parent->running && parent->kind == WaitKind::Child) Resume(parent);
  }
}

bool Due(RoutineState* s, int frame, double now, double unscaledNow) {
  if (s->kind == WaitKind::Child) return s->childDone;
  // Keeps a wait from ending in the frame it began: a 0 s wait made in frame 10 has its time
  // reached at once, yet this holds it until frame 11. The child case above is exempt.
  if (frame <= s->waitFrame) return false;
  switch (s->kind) {
    case WaitKind::Frame: return true;
    case WaitKind::Seconds: return now + kTimeEpsilon >= s->until;
    case WaitKind::Realtime: return unscaledNow + kTimeEpsilon >= s->until;
    case WaitKind::Until:
    case WaitKind::While: {
      bool value = false;
      try {
        value = s->predicate ? s->predicate() : true;
      } catch (...) {
        World::LogException("routine wait condition", OwnerName(s->owner));
        // A condition that throws ends the wait by stopping the routine, so it is logged once and
        // not again each frame.
        MarkStopped(s);
        return false;
      }
      return s->kind == WaitKind::Until ? value : !value;
    }
    default: return false;
  }
}

void Wait(RoutineState* s, WaitKind kind) {
  s->kind = kind;
  s->waitFrame = Time::frameCount;
  // BeginFixedStep raises the counter before the FixedUpdates, so a wait begun in a FixedUpdate of
  // step 7 stores 7 and fails the test 7 > 7 in that step; step 8 resumes it.
  s->waitFixedStep = S().fixedSteps;
}

}  // namespace

// ---- Routine ----

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (mHandle) mHandle.destroy();
    mHandle = std::exchange(o.mHandle, {});
  }
  return *this;
}

Routine::~Routine() {
  if (mHandle) mHandle.destroy();
}

std::suspend_always Routine::promise_type::await_transform(WaitForSeconds w) noexcept {
  Wait(state, WaitKind::Seconds);
  state->until = Time::timeAsDouble + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitForSecondsRealtime w) noexcept {
  Wait(state, WaitKind::Realtime);
  state->until = Time::unscaledTimeAsDouble + w.seconds;
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFrame) noexcept {
  Wait(state, WaitKind::Frame);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(NextFixedStep) noexcept {
  Wait(state, WaitKind::FixedStep);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitUntil&& w) noexcept {
  Wait(state, WaitKind::Until);
  state->predicate = std::move(w.predicate);
  return {};
}

std::suspend_always Routine::promise_type::await_transform(WaitWhile&& w) noexcept {
  Wait(state, WaitKind::While);
  state->predicate = std::move(w.predicate);
  return {};
}

Routine::ChildAwaiter Routine::promise_type::await_transform(Routine&& child) noexcept {
  RoutineState* self = state;
  Wait(self, WaitKind::Child);
  self->childDone = false;
  // A routine whose owner was cleared by StopAll can still be finishing its current step; it
  // launches no child, as Launch needs an owner.
  RoutineState* c = self->owner ? RoutineScheduler::StartChild(self, std::move(child)) : nullptr;
  if (self->stopped) return {false};  // stopped meanwhile: suspend and never resume
  // A child that ended or was stopped within its first step needs no suspension: the parent
  // continues in the same step. Resume on the child did not resume the parent, because the parent
  // is still flagged running.
  if (!c || c->ended || c->stopped) {
    self->kind = WaitKind::None;
    self->child = nullptr;
    return {true};
  }
  self->child = c;
  return {false};
}

RoutineState* RoutineScheduler::Launch(Component* owner, Routine routine, RoutineState* parent) {
  Routine::Handle h = routine.Release();
  if (!h) return nullptr;
  auto& st = S();
  auto* s = new RoutineState();
  s->handle = h;
  s->owner = owner;
  s->id = ++st.nextId;
  s->parent = parent;
  // Must be set before the first Resume, since await_transform writes through it.
  h.promise().state = s;
  st.routines.push_back(s);
  st.byId.emplace(s->id, s);
  ++st.live;
  owner->mRoutines.push_back(s);
  Resume(s);
  return s;
}

RoutineState* RoutineScheduler::StartChild(RoutineState* parent, Routine child) {
  return Launch(parent->owner, std::move(child), parent);
}

// ---- RoutineHandle ----

bool RoutineHandle::IsRunning() const { return RoutineScheduler::IsRunning(*this); }

// ---- RoutineScheduler ----

RoutineHandle RoutineScheduler::Start(Component* owner, Routine routine) {
  if (!routine.valid()) return {};
  RoutineState* s = Launch(owner, std::move(routine), nullptr);
  return s ? RoutineHandle(s->id) : RoutineHandle();
}

void RoutineScheduler::Stop(Component* owner, RoutineHandle handle) {
  auto& st = S();
  auto it = st.byId.find(handle.id());
  if (it == st.byId.end()) return;
  RoutineState* s = it->second;
  if (s->owner != owner) {
    Log::Warning("StopRoutine: the routine belongs to another component than " + OwnerName(owner));
    return;
  }
  MarkStopped(s);
}

void RoutineScheduler::StopAll(Component* owner) {
  if (!owner || owner->mRoutines.empty()) return;
  std::vector<RoutineState*> list;
  list.swap(owner->mRoutines);
  for (RoutineState* s : list) {
    MarkStopped(s);
    // Sweep reads owner to tidy its list, so the pointer is cleared here in case the component is
    // freed before then.
    s->owner = nullptr;
  }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) {
  auto& st = S();
  auto it = st.byId.find(handle.id());
  return it != st.byId.end() && !it->second->ended && !it->second->stopped;
}

InvokeId RoutineScheduler::AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeatRate) {
  auto& st = S();
  auto e = std::make_unique<InvokeEntry>();
  e->id = ++st.nextId;
  e->owner = owner;
  e->fn = std::move(fn);
  e->due = Time::timeAsDouble + delay;
  e->rate = repeatRate;
  e->frameAdded = Time::frameCount;
  InvokeId id = e->id;
  st.invokes.push_back(std::move(e));
  ++owner->mInvokeCount;
  return id;
}

void RoutineScheduler::CancelEntry(InvokeEntry* e) {
  // The early return keeps mInvokeCount right when an entry is cancelled twice, or cancelled after
  // its single firing.
  if (e->cancelled) return;
  e->cancelled = true;
  e->fn = nullptr;
  if (e->owner) --e->owner->mInvokeCount;
}

void RoutineScheduler::ForgetOwner(RoutineState* s) {
  if (s->owner) std::erase(s->owner->mRoutines, s);
  s->owner = nullptr;
}

void RoutineScheduler::CancelInvoke(Component* owner, InvokeId id) {
  for (auto& e : S().invokes)
    if (e->id == id && e->owner == owner) CancelEntry(e.get());
}

void RoutineScheduler::CancelInvokes(Component* owner) {
  if (!owner || owner->mInvokeCount == 0) return;
  for (auto& e : S().invokes)
    if (e->owner == owner) CancelEntry(e.get());
}

bool RoutineScheduler::IsInvoking(const Component* owner) { return owner && owner->mInvokeCount > 0; }

void RoutineScheduler::BeginFixedStep() { ++S().fixedSteps; }

void RoutineScheduler::RunFixedStep() {
  auto& st = S();
  const size_t n = st.routines.size();
  // By index rather than iterator, because a resumed routine may launch others and grow the
  // vector; the fixed n leaves newcomers for a later step.
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = st.routines[i];
    if (s->stopped || s->ended || s->running || s->kind != WaitKind::FixedStep) continue;
    if (st.fixedSteps > s->waitFixedStep) Resume(s);
  }
}

void RoutineScheduler::RunDue() {
  auto& st = S();
  const int frame = Time::frameCount;
  const double now = Time::timeAsDouble;
  const double unscaledNow = Time::unscaledTimeAsDouble;
  // Routines started or re-suspended during this pass wait for a later frame.
  const size_t n = st.routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState* s = st.routines[i];
    if (s->stopped || s->ended || s->running || s->kind == WaitKind::None || s->kind == WaitKind::FixedStep)
      continue;
    if (Due(s, frame, now, unscaledNow)) Resume(s);
  }

  // Due delayed calls in order of their due time (registration order on ties).
  std::vector<InvokeEntry*> due;
  const size_t m = st.invokes.size();
  for (size_t i = 0; i < m; ++i) {
    InvokeEntry* e = st.invokes[i].get();
    if (!e->cancelled && frame > e->frameAdded && now + kTimeEpsilon >= e->due) due.push_back(e);
  }
  std::stable_sort(due.begin(), due.end(), [](InvokeEntry* a, InvokeEntry* b) { return a->due < b->due; });
  for (InvokeEntry* e : due) {
    if (e->cancelled) continue;  // cancelled by an earlier call of this pass
    // A copy, because cancelling clears e->fn, and the one-shot branch or the call itself may do
    // so before the function has returned.
    std::function<void()> fn = e->fn;
    Component* owner = e->owner;
    if (e->rate > 0) {
      e->due += e->rate;
      // With rate 0.5 and due 1.0, firing at 1.02 gives 1.5. Firing at 3.0 also gives 1.5 first,
      // which is past, so it becomes 3.5 and the missed times are dropped.
      if (e->due + kTimeEpsilon <= now) e->due = now + e->rate;  // a long frame does not fire a burst
      e->frameAdded = frame;
    } else {
      CancelEntry(e);
    }
    try {
      if (fn) fn();
    } catch (...) {
      World::LogException("delayed call", OwnerName(owner));
    }
  }
}

void RoutineScheduler::Sweep() {
  auto& st = S();
  // A routine stopped from within its own step is still on the stack, so its frame must wait for a
  // later sweep.
  auto dead = [](const RoutineState* s) { return (s->ended || s->stopped) && !s->running; };
  // Owners' lists first, once per owner, so thousands of ended routines cost one pass each.
  std::vector<Component*> owners;
  for (RoutineState* s : st.routines)
    if (dead(s) && s->owner && (owners.empty() || owners.back() != s->owner)) owners.push_back(s->owner);
  std::sort(owners.begin(), owners.end());
  owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
  // Has to come before the states are deleted, because dead reads them through these lists.
  for (Component* owner : owners) std::erase_if(owner->mRoutines, dead);
  std::erase_if(st.routines, [&](RoutineState* s) {
    if (!dead(s)) return false;
    st.byId.erase(s->id);
    s->handle.destroy();
    delete s;
    return true;
  });
  std::erase_if(st.invokes, [](const std::unique_ptr<InvokeEntry>& e) { return e->cancelled; });
}

void RoutineScheduler::Reset() {
  auto& st = S();
  for (RoutineState* s : st.routines) {
    ForgetOwner(s);
    s->handle.destroy();
    delete s;
  }
  st.routines.clear();
  st.byId.clear();
  for (auto& e : st.invokes)
    if (!e->cancelled && e->owner) --e->owner->mInvokeCount;
  st.invokes.clear();
  // Ids and the fixed step counter carry on, so a handle kept from before the reset does not match
  // a routine started later.
  st.live = 0;
}

size_t RoutineScheduler::liveCount() { return S().live; }

}  // namespace engine
