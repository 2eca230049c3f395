#include "engine/input.h"

#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/input_colliders.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

using namespace engine;

namespace {

// A world object's tap handler.
class TapCounter : public ComponentOf<TapCounter>, public IPointerClickHandler {
 public:
  int taps = 0;
  void OnPointerClick(const PointerEventData&) override { ++taps; }
};

// 720 x 1280 screen: one canvas unit is one pixel; the camera shows 100 px per world unit with
// world (0, 0) at screen (360, 640).
struct Routing : ::testing::Test {
  TestWorld world;
  Transform* canvas = nullptr;

  void SetUp() override {
    Screen::width = 720;
    Screen::height = 1280;
    Input::Reset();
    auto* cam = GameObject::Create("Main Camera")->AddComponent<Camera>();
    cam->orthographicSize = 6.4f;
    auto* root = GameObject::Create("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    canvas = root->transform();
  }

  Image* UiImage(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go->AddComponent<Image>();
  }

  Button* UiButton(const char* name, Vector2 pos, int* clicks) {
    Image* img = UiImage(name, canvas, pos, {100, 100});
    auto* b = img->gameObject()->AddComponent<Button>();
    b->onClick.AddListener([clicks] { ++*clicks; });
    return b;
  }

  TapCounter* WorldBox(const char* name, Vector3 pos, int order) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->AddComponent<SpriteRenderer>()->sortingOrder = order;
    go->AddComponent<BoxCollider2D>()->size = {2, 2};
    return go->AddComponent<TapCounter>();
  }

  // Screen point of a canvas point (canvas units are pixels here).
  static Vector2 At(float x, float y) { return {x, y}; }
};

}  // namespace

TEST_F(Routing, UiOverWorld) {
  int clicks = 0;
  UiButton("btnSeed", {0, 0}, &clicks);  // over the middle of the screen
  TapCounter* plot = WorldBox("land0", {0, 0, 0}, 0);
  TapResult r = Input::TapAt(At(360, 640));
  EXPECT_EQ(r.kind, TapResult::Kind::Hit);
  EXPECT_EQ(r.path, "Canvas/btnSeed");
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(plot->taps, 0);
  // Beside the button, still on the plot (world x 0.8 = screen 440).
  r = Input::TapAt(At(440, 640));
  EXPECT_EQ(r.path, "land0");
  EXPECT_EQ(plot->taps, 1);
}

TEST_F(Routing, IconOfAButtonClicksTheButton) {
  int clicks = 0;
  Button* b = UiButton("btnUp", {0, 0}, &clicks);
  UiImage("icon", b->transform(), {0, 0}, {40, 40});
  EXPECT_EQ(Input::TapAt(At(360, 640)).path, "Canvas/btnUp");
  EXPECT_EQ(clicks, 1);
  b->interactable = false;
  Input::TapAt(At(360, 640));
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, FullScreenBlockerSwallowsTaps) {
  int clicks = 0;
  UiButton("btnClose", {0, 0}, &clicks);
  TapCounter* plot = WorldBox("land0", {0, 0, 0}, 0);
  Image* blocker = UiImage("panel", canvas, {0, 0}, {720, 1280});
  blocker->color = Color(0, 0, 0, 0);  // invisible still blocks
  TapResult r = Input::TapAt(At(360, 640));
  EXPECT_EQ(r.kind, TapResult::Kind::Blocked);
  EXPECT_EQ(r.path, "Canvas/panel");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(plot->taps, 0);

  // The window manager's touch blocker swallows UI taps only: the plot under it still takes them.
  blocker->blocksUiOnly = true;
  r = Input::TapAt(At(360, 640));
  EXPECT_EQ(r.kind, TapResult::Kind::Hit);
  EXPECT_EQ(r.path, "land0");
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(plot->taps, 1);
  r = Input::TapAt(At(10, 10));  // no world collider there: the blocker is what was hit
  EXPECT_EQ(r.kind, TapResult::Kind::Blocked);

  // A canvas group that does not block raycasts lets taps through its graphics.
  blocker->blocksUiOnly = false;
  blocker->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false;
  EXPECT_EQ(Input::TapAt(At(360, 640)).path, "Canvas/btnClose");
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, PressOnOneButtonReleaseOnAnotherDoesNothing) {
  int a = 0, b = 0;
  UiButton("btnA", {-200, 0}, &a);
  UiButton("btnB", {200, 0}, &b);
  Input::PointerDown(At(160, 640));
  Input::PointerUp(At(560, 640));
  EXPECT_EQ(a, 0);
  EXPECT_EQ(b, 0);
  Input::PointerDown(At(160, 640));
  Input::PointerUp(At(165, 645));  // a small slide on the same button is still a tap
  EXPECT_EQ(a, 1);
}

TEST_F(Routing, QueuedPointerEventsRouteInTheInputPhase) {
  int clicks = 0;
  UiButton("btnA", {0, 0}, &clicks);
  Input::QueuePointer(true, At(360, 640));
  Input::QueuePointer(false, At(360, 640));
  EXPECT_EQ(clicks, 0);
  world.Frame();
  EXPECT_EQ(clicks, 1);
}

TEST_F(Routing, PolygonColliderHitsInsideAndMissesInItsBoundingBox) {
  // An L shape: the bounding box is 2 x 2 units around (0, 0); the upper-right quarter is empty.
  auto* go = GameObject::Create("trsAdSpeedUp");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->points = {{-1, -1}, {1, -1}, {1, 0}, {0, 0}, {0, 1}, {-1, 1}};
  auto* counter = go->AddComponent<TapCounter>();
  struct Case {
    Vector2 screen;
    bool hit;
  };
  const Case cases[] = {
      {{310, 590}, true},   // world (-0.5, -0.5)
      {{410, 590}, true},   // world (0.5, -0.5)
      {{310, 690}, true},   // world (-0.5, 0.5)
      {{410, 690}, false},  // world (0.5, 0.5): inside the box, outside the L
      {{500, 640}, false},  // outside the box
  };
  for (const auto& c : cases) {
    int before = counter->taps;
    TapResult r = Input::TapAt(c.screen);
    EXPECT_EQ(r.kind == TapResult::Kind::Hit, c.hit) << c.screen.x << "," << c.screen.y;
    EXPECT_EQ(counter->taps - before, c.hit ? 1 : 0);
  }
  poly->SetEnabled(false);  // a disabled collider takes no tap
  EXPECT_EQ(Input::TapAt({310, 590}).kind, TapResult::Kind::None);
}

TEST_F(Routing, HighestSortingOrderTakesTheTap) {
  TapCounter* low = WorldBox("under", {0, 0, 0}, 1);
  TapCounter* high = WorldBox("over", {0.5f, 0, 0}, 5);
  CircleCollider2D* circle = GameObject::Create("round")->AddComponent<CircleCollider2D>();
  circle->radius = 3;
  EXPECT_EQ(Input::TapAt({400, 640}).path, "over");
  EXPECT_EQ(high->taps, 1);
  EXPECT_EQ(low->taps, 0);
  EXPECT_EQ(Input::TapAt({270, 640}).path, "under");
  EXPECT_EQ(Input::TapAt({360, 880}).path, "round");  // only the circle reaches 2.4 units up
}

TEST_F(Routing, TappablesListPointsThatReachTheirObject) {
  int clicks = 0;
  UiButton("btnSign", {100, -300}, &clicks);
  WorldBox("land3", {-2, 3, 0}, 0);
  auto* hidden = GameObject::Create("hidden", canvas);
  hidden->AddComponent<RectTransform>();
  hidden->AddComponent<Image>();
  hidden->AddComponent<Button>();
  hidden->SetActive(false);
  auto list = Input::Tappables();
  ASSERT_EQ(list.size(), 2u);
  for (const Tappable& t : list) {
    TapResult r = Input::Probe(t.screen);
    EXPECT_EQ(r.target, t.object) << t.path;
  }
  EXPECT_EQ(list[0].path, "Canvas/btnSign");
  EXPECT_EQ(list[0].screen, Vector2(460, 340));
}

TEST_F(Routing, ToggleFlipsAndNotifies) {
  Image* img = UiImage("tgMusic", canvas, {0, 0}, {100, 100});
  auto* t = img->gameObject()->AddComponent<Toggle>();
  Image* check = UiImage("check", img->transform(), {0, 0}, {50, 50});
  t->graphic = check;
  std::vector<bool> seen;
  t->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  Input::TapAt({360, 640});
  Input::TapAt({360, 640});
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
  t->SetIsOnWithoutNotify(false);
  EXPECT_FALSE(check->enabled());
  EXPECT_EQ(seen.size(), 2u);
}
