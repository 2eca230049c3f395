#pragma once
// Timed routines: C++20 coroutines owned by a component and resumed only by the scheduler.
//
//   Routine UILandItem::SeedPS() {
//     Ref<GameObject> fx = ...;
//     co_await WaitForSeconds(0.85f);
//     if (fx) ...;
//   }
//   StartRoutine(SeedPS());
//
// Rules every routine keeps (GCC 12 destroys the members of a capturing lambda or braced temporary
// built in the same statement as a co_await twice):
// - never co_await inside braces or in a statement that also builds a capturing lambda or a braced
//   temporary: name it first (`auto ready = [this] { return done; }; co_await WaitUntil(ready);`);
// - coroutine parameters by value (no const&, string_view or span); member routines only on
//   components (their address never moves); no capturing coroutine lambdas;
// - only the waits below can be awaited (anything else does not compile);
// - a wait of 0 s still waits one frame; every wait resumes in a later frame than the one it began in
//   (a child routine that ends at once is the exception: the parent goes straight on).
// A routine stops when its object becomes inactive in the hierarchy or is destroyed, or by
// StopRoutine/StopAllRoutines. Stopping marks it; its frame (and the locals in it) is destroyed in
// the end-of-frame sweep. An exception out of a routine step is logged with the object's name and
// ends that routine.
#include "engine/coroutine.h"
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

namespace engine {

class Component;
struct RoutineState;
struct InvokeEntry;

// Seconds of game time (scaled by Time::timeScale).
struct WaitForSeconds {
  explicit WaitForSeconds(float s) : seconds(s) {}
  float seconds;
};
// Seconds of unscaled time: goes on while timeScale is 0.
struct WaitForSecondsRealtime {
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  float seconds;
};
// Resumes in the next frame's routine phase (after Update).
struct NextFrame {
  NextFrame() {}
};
// Resumes after the FixedUpdates of the next fixed step.
struct NextFixedStep {
  NextFixedStep() {}
};
using WaitForFixedUpdate = NextFixedStep;
// Checked once a frame in the routine phase, from the next frame on.
struct WaitUntil {
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};
struct WaitWhile {
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  std::function<bool()> predicate;
};

// The return type of a routine body. Move-only; hand it to Component::StartRoutine or co_await it
// from another routine of the same component (the child runs at once, the parent resumes when the
// child has ended).
class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    bool ready;
    bool await_ready() const noexcept { return ready; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    std::exception_ptr error;

    Routine get_return_object() noexcept { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { error = std::current_exception(); }

    std::suspend_always await_transform(WaitForSeconds w) noexcept;
    std::suspend_always await_transform(WaitForSecondsRealtime w) noexcept;
    std::suspend_always await_transform(NextFrame) noexcept;
    std::suspend_always await_transform(NextFixedStep) noexcept;
    std::suspend_always await_transform(WaitUntil&& w) noexcept;
    std::suspend_always await_transform(WaitWhile&& w) noexcept;
    ChildAwaiter await_transform(Routine&& child) noexcept;
    template <class U>
    void await_transform(U&&) = delete;  // only the scheduler's waits can be awaited
  };

  Routine() = default;
  Routine(Routine&& o) noexcept : mHandle(std::exchange(o.mHandle, {})) {}
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  // A routine that was never started has not run a line; dropping it frees its frame.
  ~Routine();

  bool valid() const { return static_cast<bool>(mHandle); }
  Handle Release() { return std::exchange(mHandle, {}); }

 private:
  explicit Routine(Handle h) : mHandle(h) {}
  Handle mHandle;
};

// Names one started routine. Stale handles are harmless: stopping a routine that has ended does
// nothing. An empty handle means the routine could not start (object inactive).
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit operator bool() const { return mId != 0; }
  bool IsRunning() const;
  uint64_t id() const { return mId; }
  bool operator==(const RoutineHandle& o) const { return mId == o.mId; }

 private:
  friend class RoutineScheduler;
  explicit RoutineHandle(uint64_t id) : mId(id) {}
  uint64_t mId = 0;
};

// Names one delayed call made with Component::Invoke / InvokeRepeating.
using InvokeId = uint64_t;

// The scheduler behind StartRoutine and Invoke. Game code uses the Component members; the frame loop
// calls the phase functions.
class RoutineScheduler {
 public:
  static RoutineHandle Start(Component* owner, Routine routine);
  static void Stop(Component* owner, RoutineHandle handle);
  static void StopAll(Component* owner);
  static bool IsRunning(RoutineHandle handle);

  static InvokeId AddInvoke(Component* owner, std::function<void()> fn, float delay, float repeatRate);
  static void CancelInvoke(Component* owner, InvokeId id);
  static void CancelInvokes(Component* owner);
  static bool IsInvoking(const Component* owner);

  // Frame loop phases.
  static void BeginFixedStep(); // before the FixedUpdates of a step
  static void RunFixedStep();   // after them: resumes routines waiting for a fixed step
  static void RunDue();         // resumes due routines, then runs due delayed calls
  static void Sweep();          // destroys the frames of ended and stopped routines
  // Drops every routine and delayed call (tests and a full teardown).
  static void Reset();

  static size_t liveCount();    // routines not yet ended or stopped

  // A routine awaited by another one: runs at once under the same owner.
  static RoutineState* StartChild(RoutineState* parent, Routine child);

 private:
  static RoutineState* Launch(Component* owner, Routine routine, RoutineState* parent);
  static void CancelEntry(InvokeEntry* e);
  static void ForgetOwner(RoutineState* s);
};

}  // namespace engine
