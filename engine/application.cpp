#include "engine/application.h"

#include <vector>

#include "engine/object.h"
#include "engine/pref_store.h"
#include "engine/world.h"

namespace engine {
namespace {

bool gQuitRequested = false;
bool gPaused = false;

void CollectActive(Transform* t, std::vector<Component*>& out) {
  GameObject* go = t->gameObject();
  // An inactive or destroyed object cuts off its whole subtree.
  if (!go->activeInHierarchy() || go->destroyed()) return;
  for (Component* c : go->components())
    if (c->isActiveAndEnabled()) out.push_back(c);
  for (Transform* child : t->children()) CollectActive(child, out);
}

template <class F>
void SendToAll(const char* what, F&& fn) {
  // Targets are gathered before the first callback, so a callback that changes the hierarchy
  // cannot disturb the walk.
  std::vector<Component*> targets;
  for (Transform* r : World::roots()) CollectActive(r, targets);
  for (Component* c : targets)
    if (!c->destroyed()) World::Guarded(c, what, [&] { fn(c); });
}

}  // namespace

void Application::Pause(bool paused) {
  if (paused == gPaused) return;  // a second "pause" (focus lost, then minimised) is no news
  gPaused = paused;
  SendToAll("OnApplicationPause", [paused](Component* c) { c->OnApplicationPause(paused); });
  // A paused phone app may be killed without another word: the journal goes into the main file now.
  if (paused) Prefs::Current().Checkpoint();
}

void Application::Quit() {
  SendToAll("OnApplicationQuit", [](Component* c) { c->OnApplicationQuit(); });
  // Set last, so during a first Quit the callbacks still read false.
  gQuitRequested = true;
}

bool Application::quitRequested() { return gQuitRequested; }
bool Application::isPaused() { return gPaused; }

void Application::Reset() {
  gQuitRequested = false;
  gPaused = false;
}

}  // namespace engine
