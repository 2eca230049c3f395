/*
 * Walks from an object up through the enabled canvas groups above it to find out whether it may be
 * interacted with.
 */
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {
template <class F>
void Walk(const GameObject* go, F&& f) {
  for (const Transform* t = go->transform(); t; t = t->parent()) {
    for (CanvasGroup* g : t->gameObject()->GetComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      // Tested after f, so a group that ignores its parents still counts itself.
      if (g->ignoreParentGroups) return;
    }
  }
}
}  // namespace

bool CanvasGroup::InteractableAt(const GameObject* go) {
  bool ok = true;
  Walk(go, [&](const CanvasGroup& g) {
    ok = ok && g.interactable;
    return ok;
  });
  return ok;
}

}  // namespace engine
