/*
 * Builds the back-to-front order of a scene and walks a canvas in drawing order. Collect sends
 * every root through Gather, which numbers the active objects parent first and puts what it finds
 * into a world list or a screen canvas list. Both lists are then sorted, with that number deciding
 * between equal sort keys. What lies inside a canvas is not collected; WalkCanvas visits it later.
 */
#include "engine/ui/scene_order.h"

#include <algorithm>

#include "engine/render/world_renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"

namespace engine {

namespace {

struct Keyed {
  int layer, order, index;
  WorldEntry entry;
};

void Gather(GameObject* go, std::vector<Keyed>& world, std::vector<std::pair<int, Canvas*>>& screens, int& index) {
  if (!go->activeInHierarchy() || go->destroyed()) return;
  // Counted before the children: a root gets 1, its child 2 and the next root 3, so with equal
  // layer and order a parent draws behind its descendants.
  ++index;
  if (Canvas* c = go->GetComponent<Canvas>(); c && c->enabled()) {
    // A canvas owns its subtree: whatever is under it draws inside it.
    if (c->isScreenSpace())
      screens.emplace_back(index, c);
    else
      world.push_back({SortingLayer::GetLayerValueFromName(c->sortingLayerName), c->sortingOrder, index, {nullptr, c}});
    return;
  }
  for (WorldRenderer* r : go->GetComponents<WorldRenderer>())
    if (r->enabled()) world.push_back({r->sortingLayerValue(), r->sortingOrder, index, {r, nullptr}});
  // Gathering only reads, so the child list is walked in place.
  for (Transform* child : go->transform()->children()) Gather(child->gameObject(), world, screens, index);
}

void Walk(GameObject* go, float alpha, bool raycastable, const SceneOrder::Visitor& visit) {
  if (!go->activeInHierarchy() || go->destroyed()) return;
  for (CanvasGroup* g : go->GetComponents<CanvasGroup>()) {
    if (!g->enabled()) continue;
    // A group at 0.5 under a parent at 0.5 gives 0.25, or 0.5 when it ignores parents. Both values
    // are passed by value, so a group changes its own subtree and not its siblings.
    alpha = g->ignoreParentGroups ? g->alpha : alpha * g->alpha;
    raycastable = (g->ignoreParentGroups ? true : raycastable) && g->blocksRaycasts;
  }
  visit(go, alpha, raycastable);
  auto children = go->transform()->children();  // a copy: the visitor is the caller's code
  for (Transform* child : children) Walk(child->gameObject(), alpha, raycastable, visit);
}

}  // namespace

SceneOrder SceneOrder::Collect() {
  std::vector<Keyed> world;
  std::vector<std::pair<int, Canvas*>> screens;
  int index = 0;
  for (GameObject* root : GameObject::RootObjects()) Gather(root, world, screens, index);
  // Renderers on one object share an index; the stable sort keeps them in component order.
  std::stable_sort(world.begin(), world.end(), [](const Keyed& a, const Keyed& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.index < b.index;
  });
  std::stable_sort(screens.begin(), screens.end(), [](const auto& a, const auto& b) {
    if (a.second->sortingOrder != b.second->sortingOrder) return a.second->sortingOrder < b.second->sortingOrder;
    return a.first < b.first;
  });
  SceneOrder out;
  for (auto& k : world) out.world.push_back(k.entry);
  for (auto& s : screens) out.screenCanvases.push_back(s.second);
  return out;
}

void SceneOrder::WalkCanvas(Canvas* canvas, const Visitor& visit) { Walk(canvas->gameObject(), 1, true, visit); }

}  // namespace engine
