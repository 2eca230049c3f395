/*
 * Routes pointer presses and releases to UI graphics or world colliders and keeps the state that
 * polling code reads. Queued events are played by BeginFrame, which the loop calls as an Input
 * hook; direct calls act at once. Each press or release takes one path: Route finds the target,
 * the shared state is updated, then Deliver calls the target's handlers. A click needs a release
 * that routes to the object the press hit. Probe and Tappables answer questions about the scene
 * without pressing anything.
 */
#include "engine/input.h"

#include <algorithm>
#include <exception>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/game_loop.h"
#include "engine/input_colliders.h"
#include "engine/log.h"
#include "engine/object.h"
#include "engine/render/world_renderer.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/scene_order.h"
#include "engine/ui/selectable.h"

namespace engine {

namespace {

// The press target is kept from press to release and may be destroyed in between, so it is held by
// Ref and tested for null when read. The edge flags last until the next BeginFrame.
struct State {
  Ref<GameObject> pressed;
  Ref<Selectable> pressedSelectable;
  Vector2 pressPosition;
  Vector2 position;
  bool down = false, downEdge = false, upEdge = false;
  bool hooked = false;
  std::vector<std::pair<bool, Vector2>> queue;
};

// The first use of any state also registers the frame hook. hooked is never cleared, not even by
// Reset, since a second registration would run BeginFrame twice a frame.
State& S() {
  static State s;
  if (!s.hooked) {
    s.hooked = true;
    GameLoop::AddHook(LoopPhase::Input, [] { Input::BeginFrame(); });
  }
  return s;
}

bool HasClickHandler(const GameObject* go) {
  for (Component* c : go->components())
    if (!c->destroyed() && c->enabled() && dynamic_cast<IPointerClickHandler*>(c)) return true;
  return false;
}

struct UiHit {
  Graphic* graphic = nullptr;
};

// The topmost raycast target under the point: the last one in drawing order.
UiHit RaycastUi(Vector2 screen, const SceneOrder& order) {
  UiHit hit;
  auto visitCanvas = [&](Canvas* canvas) {
    if (!canvas->isScreenSpace() && !canvas->raycastInWorldSpace) return;
    // The canvas rectangle must fit the current screen size before the point is converted through
    // it.
    canvas->UpdateRect(Screen::width, Screen::height);
    Vector3 world = canvas->ScreenToWorldPoint(screen);
    SceneOrder::WalkCanvas(canvas, [&](GameObject* go, float, bool raycastable) {
      if (!raycastable) return;
      for (Graphic* g : go->GetComponents<Graphic>())
        if (g->enabled() && g->raycastTarget && g->Raycast(world) && RectMask2D::Passes(go, world)) hit.graphic = g;
    });
  };
  for (const WorldEntry& e : order.world)
    if (e.canvas) visitCanvas(e.canvas);
  // Screen canvases come after the world ones because each hit replaces the last, so a screen
  // graphic wins over any world canvas.
  for (Canvas* c : order.screenCanvases) visitCanvas(c);
  return hit;
}

struct ColliderEntry {
  Collider2D* collider;
  int layer, order, index;
};

// Lists the enabled colliders of active objects, topmost first. Sorting goes by layer, then order,
// then position in a parent-before-child walk, so with equal layer and order a child comes before
// its parent.
std::vector<ColliderEntry> CollidersTopFirst() {
  std::vector<ColliderEntry> out;
  int index = 0;
  std::function<void(GameObject*)> walk = [&](GameObject* go) {
    // Returning here skips the whole subtree, children included.
    if (!go->activeInHierarchy() || go->destroyed()) return;
    ++index;
    for (Collider2D* c : go->GetComponents<Collider2D>()) {
      if (!c->enabled()) continue;
      int layer = -1, order = 0;  // no renderer: under every sprite
      if (auto* r = go->GetComponent<WorldRenderer>()) {
        layer = r->sortingLayerValue();
        order = r->sortingOrder;
      }
      out.push_back({c, layer, order, index});
    }
    // Nothing here changes the tree, so the child list is walked in place.
    for (Transform* t : go->transform()->children()) walk(t->gameObject());
  };
  for (GameObject* root : GameObject::RootObjects()) walk(root);
  std::stable_sort(out.begin(), out.end(), [](const ColliderEntry& a, const ColliderEntry& b) {
    if (a.layer != b.layer) return a.layer > b.layer;
    if (a.order != b.order) return a.order > b.order;
    return a.index > b.index;  // later in the hierarchy draws on top
  });
  return out;
}

Collider2D* RaycastWorld(Vector2 screen) {
  Camera* cam = Camera::main();
  if (!cam) return nullptr;
  Vector3 world = cam->ScreenToWorldPoint({screen.x, screen.y, 0});
  for (const ColliderEntry& e : CollidersTopFirst())
    if (e.collider->OverlapPoint(world)) return e.collider;
  return nullptr;
}

// Decides in three steps. An ordinary graphic takes the point even if nothing on it handles
// clicks, so the world behind stays untouched. A graphic marked blocksUiOnly lets a collider go
// first. If no collider is there, that graphic still reports the point as blocked.
TapResult Route(Vector2 screen) {
  TapResult r;
  SceneOrder order = SceneOrder::Collect();
  UiHit ui = RaycastUi(screen, order);
  if (ui.graphic && !ui.graphic->blocksUiOnly) {
    r.ui = true;
    // Climbs from the graphic to the nearest object with an enabled click handler, so a tap on a
    // button's label finds the button.
    for (Transform* t = ui.graphic->transform(); t; t = t->parent())
      if (HasClickHandler(t->gameObject())) {
        r.kind = TapResult::Kind::Hit;
        r.target = t->gameObject();
        break;
      }
    if (!r.target) {
      r.kind = TapResult::Kind::Blocked;
      r.target = ui.graphic->gameObject();
    }
  } else if (Collider2D* c = RaycastWorld(screen)) {
    r.kind = TapResult::Kind::Hit;
    r.target = c->gameObject();
  } else if (ui.graphic) {
    r.kind = TapResult::Kind::Blocked;
    r.target = ui.graphic->gameObject();
    r.ui = true;
  }
  if (r.target) r.path = Input::PathOf(r.target);
  return r;
}

template <class Handler, class Fn>
void Deliver(GameObject* go, Fn fn) {
  // Iterates over a copy, as a handler may add or remove components. The destroyed and enabled
  // tests are made just before each call because an earlier handler may have changed them.
  std::vector<Component*> comps = go->components();
  for (Component* c : comps) {
    if (c->destroyed() || !c->enabled()) continue;
    if (auto* h = dynamic_cast<Handler*>(c)) {
      // One failing handler is logged and the remaining ones still run.
      try {
        fn(h);
      } catch (const std::exception& e) {
        Log::Error("tap on " + go->name() + " failed: " + e.what());
      } catch (...) {
        Log::Error("tap on " + go->name() + " failed");
      }
    }
  }
}

}  // namespace

// Builds the path from the object up to its root, giving for example "Canvas/Panel/Button".
std::string Input::PathOf(const GameObject* go) {
  std::string path = go->name();
  for (Transform* t = go->transform()->parent(); t; t = t->parent()) path = t->gameObject()->name() + "/" + path;
  return path;
}

TapResult Input::Probe(Vector2 screen) { return Route(screen); }

// A press on what `r` found at `screen` (routed by the caller, so a tap walks the scene once for it).
static void PressOn(Vector2 screen, const TapResult& r) {
  State& s = S();
  s.position = screen;
  s.pressPosition = screen;
  s.down = true;
  s.downEdge = true;
  // A blocked point counts as a press for the button state but has no target, so its release can't
  // click.
  s.pressed = r.kind == TapResult::Kind::Hit ? r.target : nullptr;
  s.pressedSelectable = nullptr;
  if (GameObject* go = s.pressed.get()) {
    // Only an interactable Selectable shows the pressed look; the down handlers below are called
    // either way.
    if (auto* sel = go->GetComponent<Selectable>(); sel && sel->IsInteractable()) {
      sel->SetPressed(true);
      s.pressedSelectable = sel;
    }
    PointerEventData data{screen, screen, go};
    Deliver<IPointerDownHandler>(go, [&](IPointerDownHandler* h) { h->OnPointerDown(data); });
  }
}

void Input::PointerDown(Vector2 screen) { PressOn(screen, Route(screen)); }

void Input::PointerUp(Vector2 screen) {
  State& s = S();
  s.position = screen;
  s.down = false;
  s.upEdge = true;
  // The pressed look ends wherever the release happens, even if no click follows.
  if (Selectable* sel = s.pressedSelectable.get()) sel->SetPressed(false);
  GameObject* pressed = s.pressed.get();
  // Cleared before any handler runs, so a handler that starts a new press doesn't have it wiped
  // afterwards.
  s.pressed = nullptr;
  if (!pressed) return;
  PointerEventData data{screen, s.pressPosition, pressed};
  Deliver<IPointerUpHandler>(pressed, [&](IPointerUpHandler* h) { h->OnPointerUp(data); });
  // Released somewhere else (another button, empty space): no click.
  TapResult r = Route(screen);
  // The up handlers have already run and may have moved, covered or deactivated the object, hence
  // the fresh route and the active test.
  if (r.kind != TapResult::Kind::Hit || r.target != pressed || !pressed->activeInHierarchy()) return;
  Deliver<IPointerClickHandler>(pressed, [&](IPointerClickHandler* h) { h->OnPointerClick(data); });
}

// Returns what the press found, which doesn't tell whether a click was delivered.
TapResult Input::TapAt(Vector2 screen) {
  TapResult r = Route(screen);
  PressOn(screen, r);
  // The release routes again: a pointer-down handler may have changed what lies under the point.
  PointerUp(screen);
  return r;
}

// Lists objects with a click handler and a point for each. It does not test whether something else
// covers that point; Probe on the point tells that.
std::vector<Tappable> Input::Tappables() {
  std::vector<Tappable> out;
  SceneOrder order = SceneOrder::Collect();
  auto addUi = [&](Canvas* canvas) {
    if (!canvas->isScreenSpace() && !canvas->raycastInWorldSpace) return;
    canvas->UpdateRect(Screen::width, Screen::height);
    SceneOrder::WalkCanvas(canvas, [&](GameObject* go, float, bool raycastable) {
      if (!raycastable || !HasClickHandler(go)) return;
      // The point is the middle of its own rectangle, or of the first raycast graphic below it.
      Graphic* g = go->GetComponent<Graphic>();
      // A handler without a usable graphic of its own borrows a child's, as a tap on that child
      // climbs to it. With none at all it can't be hit and is left out.
      if (!g || !g->enabled() || !g->raycastTarget) {
        g = nullptr;
        for (Graphic* c : go->GetComponentsInChildren<Graphic>())
          if (c->enabled() && c->raycastTarget) {
            g = c;
            break;
          }
      }
      if (!g) return;
      RectTransform* rt = g->rectTransform();
      Vector3 world = g->transform()->TransformPoint(Vector3(rt->rect().center()));
      out.push_back({go, PathOf(go), canvas->WorldToScreenPoint(world), true});
    });
  };
  for (const WorldEntry& e : order.world)
    if (e.canvas) addUi(e.canvas);
  for (Canvas* c : order.screenCanvases) addUi(c);
  if (Camera* cam = Camera::main()) {
    for (const ColliderEntry& e : CollidersTopFirst()) {
      GameObject* go = e.collider->gameObject();
      // Keeps an object with several colliders, or one already found through its canvas, to a
      // single entry.
      bool listed = std::any_of(out.begin(), out.end(), [&](const Tappable& t) { return t.object == go; });
      if (listed || !HasClickHandler(go)) continue;
      Vector3 screen = cam->WorldToScreenPoint(Vector3(e.collider->InsidePoint()));
      out.push_back({go, PathOf(go), {screen.x, screen.y}, false});
    }
  }
  return out;
}

Vector2 Input::mousePosition() { return S().position; }
// Only button 0 exists here; other numbers give false.
bool Input::GetMouseButton(int button) { return button == 0 && S().down; }
bool Input::GetMouseButtonDown(int button) { return button == 0 && S().downEdge; }
bool Input::GetMouseButtonUp(int button) { return button == 0 && S().upEdge; }

// Queued events play at the start of the next frame, so that frame's updates see their edges.
void Input::QueuePointer(bool down, Vector2 screen) { S().queue.emplace_back(down, screen); }

void Input::BeginFrame() {
  State& s = S();
  s.downEdge = false;
  s.upEdge = false;
  // Takes the queue away before playing it. A handler may queue more events, which then wait for
  // the next frame and don't disturb this loop.
  auto queued = std::move(s.queue);
  s.queue.clear();
  // A press and a release queued together both play in this frame: both edges are set and down
  // ends up false.
  for (const auto& [down, at] : queued) {
    if (down)
      PointerDown(at);
    else
      PointerUp(at);
  }
}

// Forgets the current press and queued events without calling handlers; the last position is kept.
void Input::Reset() {
  State& s = S();
  s.pressed = nullptr;
  s.pressedSelectable = nullptr;
  s.down = s.downEdge = s.upEdge = false;
  s.queue.clear();
}

}  // namespace engine
