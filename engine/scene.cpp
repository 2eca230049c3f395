#include "engine/scene.h"

#include <deque>

#include "engine/game_loop.h"
#include "engine/log.h"
#include "engine/routine.h"
#include "engine/world.h"

namespace engine {
namespace {

struct SceneDef {
  std::string name;
  SceneManager::Builder build;
  std::vector<std::function<void()>> steps;
};

struct PendingLoad {
  std::shared_ptr<AsyncOperation> op;
  bool immediate;  // LoadScene from inside a frame: no steps, activation at this frame's end
};

struct SceneState {
  std::vector<SceneDef> defs;
  int active = -1;
  std::deque<PendingLoad> pending;
  std::vector<std::function<void(const Scene&)>> loadedListeners;
  // Set throughout Activate, so a LoadScene made by a builder, a listener or an object being
  // destroyed is queued instead of nesting.
  bool activating = false;
};

SceneState& SS() {
  static SceneState* s = new SceneState();  // never freed: reachable until exit
  return *s;
}

int IndexOf(const std::string& name) {
  auto& defs = SS().defs;
  for (size_t i = 0; i < defs.size(); ++i)
    if (defs[i].name == name) return static_cast<int>(i);
  return -1;
}

bool ValidIndex(int index) { return index >= 0 && index < static_cast<int>(SS().defs.size()); }

// Exceptions stop here, so one failing listener does not keep the next from running or leave
// activating set.
void RunGuarded(const std::string& what, const std::function<void()>& fn) {
  World::CallbackScope scope;
  try {
    fn();
  } catch (...) {
    World::LogException(what, "the scene manager");
  }
}

void Activate(int index) {
  auto& s = SS();
  s.activating = true;
  World::DestroyAll(false);
  RoutineScheduler::Sweep();
  // Set before the builder runs, so GetActiveScene already names the new scene inside it.
  s.active = index;
  // Copies: a builder may register scenes, which can move or replace the definitions.
  const std::string name = s.defs[static_cast<size_t>(index)].name;
  const SceneManager::Builder build = s.defs[static_cast<size_t>(index)].build;
  RunGuarded("building scene " + name, build);
  Scene scene{name, index};
  // A copy, because a listener may add another; the newcomer is first called at the next
  // activation.
  auto listeners = s.loadedListeners;
  for (auto& fn : listeners) RunGuarded("scene loaded listener", [&] { fn(scene); });
  s.activating = false;
}

// A scene without steps counts as one, which keeps the progress division away from zero.
size_t StepCount(const SceneDef& def) { return def.steps.empty() ? 1 : def.steps.size(); }

}  // namespace

void AsyncOperation::OnCompleted(std::function<void()> fn) {
  if (!fn) return;
  if (mDone) {
    RunGuarded("scene load completion", fn);
    return;
  }
  mCompleted.push_back(std::move(fn));
}

void SceneManager::RegisterScene(std::string name, Builder build, std::vector<std::function<void()>> loadSteps) {
  // Looked up before name is moved from. A known name is replaced in its slot and keeps its build
  // index.
  int existing = IndexOf(name);
  SceneDef def{std::move(name), std::move(build), std::move(loadSteps)};
  if (existing >= 0)
    SS().defs[static_cast<size_t>(existing)] = std::move(def);
  else
    SS().defs.push_back(std::move(def));
}

void SceneManager::LoadScene(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("LoadScene: no scene named " + name);
    return;
  }
  LoadScene(index);
}

void SceneManager::LoadScene(int buildIndex) {
  if (!ValidIndex(buildIndex)) {
    Log::Error("LoadScene: no scene with build index " + std::to_string(buildIndex));
    return;
  }
  if (GameLoop::inFrame() || World::inCallback() || SS().activating) {
    auto op = std::make_shared<AsyncOperation>();
    op->mScene = buildIndex;
    SS().pending.push_back({op, true});
    return;
  }
  Activate(buildIndex);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
  int index = IndexOf(name);
  if (index < 0) {
    Log::Error("LoadSceneAsync: no scene named " + name);
    return nullptr;
  }
  return LoadSceneAsync(index);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  if (!ValidIndex(buildIndex)) {
    Log::Error("LoadSceneAsync: no scene with build index " + std::to_string(buildIndex));
    return nullptr;
  }
  auto op = std::make_shared<AsyncOperation>();
  op->mScene = buildIndex;
  SS().pending.push_back({op, false});
  return op;
}

Scene SceneManager::GetActiveScene() {
  auto& s = SS();
  if (!ValidIndex(s.active)) return {};
  return {s.defs[static_cast<size_t>(s.active)].name, s.active};
}

int SceneManager::sceneCountInBuildSettings() { return static_cast<int>(SS().defs.size()); }

void SceneManager::AddSceneLoadedListener(std::function<void(const Scene&)> fn) {
  SS().loadedListeners.push_back(std::move(fn));
}

void SceneManager::ProcessPending() {
  auto& s = SS();
  // Loads run in the order asked; one held back at 0.9 holds the later ones too.
  while (!s.pending.empty()) {
    PendingLoad load = s.pending.front();
    AsyncOperation& op = *load.op;
    if (!ValidIndex(op.mScene)) {
      s.pending.pop_front();
      continue;
    }
    if (!load.immediate) {
      const SceneDef& def = s.defs[static_cast<size_t>(op.mScene)];
      const size_t total = StepCount(def);
      if (op.mStepsDone < total) {
        if (!def.steps.empty()) {
          // Copies: the step may register scenes, which can move or replace the definitions.
          const std::string name = def.name;
          const std::function<void()> step = def.steps[op.mStepsDone];
          RunGuarded("loading scene " + name, step);
        }
        ++op.mStepsDone;
        op.mProgress = 0.9f * static_cast<float>(op.mStepsDone) / static_cast<float>(total);
        if (op.mStepsDone < total) return;  // one step per frame
      }
      if (!op.allowSceneActivation) return;
    }
    s.pending.pop_front();
    Activate(op.mScene);
    // The frame that brings a scene in is drawn: its Starts run first, so nothing of it is ever
    // shown before it has set itself up (a farm with no coins and open plots for one frame).
    World::RunStarts();
    World::RunStarts();
    op.mProgress = 1.0f;
    op.mDone = true;
    auto callbacks = std::move(op.mCompleted);
    for (auto& fn : callbacks) RunGuarded("scene load completion", fn);
    return;  // at most one scene replaces another per frame
  }
}

void SceneManager::Reset() {
  auto& s = SS();
  s.active = -1;
  // A load dropped here stays not done, and the scene loaded listeners remain registered.
  s.pending.clear();
  s.activating = false;
}

void SceneManager::ClearRegistrations() {
  Reset();
  SS().defs.clear();
  SS().loadedListeners.clear();
}

}  // namespace engine
