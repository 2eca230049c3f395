/*
 * Builds small scenes and reads back the list of draw items that Renderer::BuildDrawList makes
 * from them: order, alpha, pixel rectangle and clip. Further tests cover the geometry underneath,
 * from anchors and offsets to world, screen and canvas points, and the references inside
 * instantiated controls. The fixture fixes the screen at 720 x 1280 with a camera showing 100
 * pixels per world unit, so expected positions can be worked out by hand. Screen size and sorting
 * layers are static state, and tests that change them put them back at their end.
 */
#include <gtest/gtest.h>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting_layer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/input.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_mask_2d.h"
#include "engine/ui/rect_transform_utility.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/toggle.h"

using namespace engine;

namespace {

// Every drawn thing carries a distinct red channel so the order of the list can be read back.
struct DrawOrder : ::testing::Test {
  TestWorld world;
  // The member order matters: dot is made from atlas by its initializer, so atlas has to be
  // declared first.
  SpriteAtlas atlas{"order"};
  Sprite* dot = atlas.AddSvg("dot", R"(<svg width="100" height="100"><rect width="100" height="100"/></svg>)");

  // The camera's half height of 6.4 units spans 12.8 units over 1280 pixels, which is where the
  // 100 pixels per unit come from. World (0, 0) falls on the screen centre (360, 640).
  void SetUp() override {
    Screen::width = 720;
    Screen::height = 1280;
    GameObject::Create("Main Camera")->AddComponent<Camera>()->orthographicSize = 6.4f;
  }

  // The tag has to fit into a byte, 0 to 255, and be unique within a test, as it is the only thing
  // that tells the items apart later.
  void AddSprite(int tag, int order, const char* layer = "Default") {
    auto* sr = GameObject::Create("s")->AddComponent<SpriteRenderer>();
    sr->sprite = dot;
    sr->sortingOrder = order;
    sr->sortingLayerName = layer;
    sr->color = ColorFromBytes(tag, 0, 0);
  }
  Canvas* MakeCanvas(Canvas::RenderMode mode, int order) {
    auto* go = GameObject::Create("Canvas");
    auto* c = go->AddComponent<Canvas>();
    c->renderMode = mode;
    c->sortingOrder = order;
    // Only screen canvases get a scaler; a world canvas is sized through its transform instead.
    if (mode != Canvas::RenderMode::WorldSpace) go->AddComponent<CanvasScaler>();
    return c;
  }
  Image* UiImage(Transform* parent, int tag) {
    auto* go = GameObject::Create("img", parent);
    go->AddComponent<RectTransform>()->sizeDelta = {10, 10};
    auto* img = go->AddComponent<Image>();
    img->color = ColorFromBytes(tag, 0, 0);
    return img;
  }
  // Turns the list into the tags in drawing order. The colour is stored as floats, so it is
  // converted back to bytes before comparing.
  std::vector<int> Tags() {
    DrawList list;
    Renderer::BuildDrawList(list, 720, 1280);
    std::vector<int> out;
    for (const auto& it : list.items()) out.push_back(it.color.ToColor32().r);
    return out;
  }
};

}  // namespace

TEST_F(DrawOrder, WorldBySortingThenScreenCanvasesBySortOrder) {
  SortingLayer::SetLayers({"Back", "Default", "Front"});
  // The scene is built out of order on purpose, with the topmost canvas first, so creation order
  // alone cannot produce the expected list.
  Canvas* top = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 10);
  UiImage(top->transform(), 90);
  Canvas* hud = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  Image* parent = UiImage(hud->transform(), 70);
  UiImage(parent->transform(), 71);  // children draw after their parent
  UiImage(hud->transform(), 72);
  AddSprite(30, 5);
  AddSprite(10, 0, "Back");
  AddSprite(20, -3);
  Canvas* plot = MakeCanvas(Canvas::RenderMode::WorldSpace, 2);  // a plot's countdown: between the sprites
  // Brings canvas units down to world size: the 10-unit image becomes 0.1 world units wide.
  plot->transform()->SetLocalScale({0.01f, 0.01f, 1});
  UiImage(plot->transform(), 25);
  AddSprite(40, 0, "Front");
  // The layer decides first: 10 is in Back and 40 in Front, whatever their order numbers. Within
  // Default the orders are -3, 2 and 5, giving 20, 25, 30. The screen canvases follow, order 0
  // before 10, with children drawn before the next sibling.
  EXPECT_EQ(Tags(), (std::vector<int>{10, 20, 25, 30, 40, 70, 71, 72, 90}));
  // The layer list is static and would otherwise carry over into later tests.
  SortingLayer::SetLayers({"Default"});
}

TEST_F(DrawOrder, CanvasGroupAlphaMultipliesDownTheTree) {
  Canvas* c = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  Image* panel = UiImage(c->transform(), 10);
  panel->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* inner = UiImage(panel->transform(), 20);
  inner->gameObject()->AddComponent<CanvasGroup>()->alpha = 0.5f;
  // The image's own alpha joins the product: 0.8 * 0.5 * 0.5 = 0.2. The panel sees only its own
  // group and stays at 0.5.
  inner->color.a = 0.8f;
  DrawList list;
  Renderer::BuildDrawList(list, 720, 1280);
  ASSERT_EQ(list.items().size(), 2u);
  EXPECT_FLOAT_EQ(list.items()[0].color.a, 0.5f);
  EXPECT_FLOAT_EQ(list.items()[1].color.a, 0.2f);
}

TEST_F(DrawOrder, ScreenCanvasUnitsAreReferenceUnitsFromTheBottomLeft) {
  Canvas* c = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  auto* go = GameObject::Create("corner", c->transform());
  auto* rt = go->AddComponent<RectTransform>();
  // With both anchors on one point the rectangle does not stretch, so sizeDelta is its plain size.
  rt->anchorMin = rt->anchorMax = {0, 0};
  rt->pivot = {0, 0};
  rt->sizeDelta = {100, 50};
  rt->SetAnchoredPosition({10, 20});
  go->AddComponent<Image>();
  // 1080 x 1920: 1.5 px a unit; the corner 10 units right and 20 up of the bottom-left.
  DrawList list;
  // The size passed in counts here, not Screen, which still says 720 x 1280.
  Renderer::BuildDrawList(list, 1080, 1920);
  ASSERT_EQ(list.items().size(), 1u);
  const DrawItem& it = list.items()[0];
  EXPECT_FLOAT_EQ(it.x, 15);
  // Draw items measure y downwards from the top while the canvas measures upwards. The top edge is
  // the height less the 20 units of offset and the 50 units of image, each at 1.5 pixels.
  EXPECT_FLOAT_EQ(it.y, 1920 - 30 - 75);
  EXPECT_FLOAT_EQ(it.w, 150);
  EXPECT_FLOAT_EQ(it.h, 75);
  // The transform stays in canvas units; the pixel scale enters only in the draw list.
  EXPECT_EQ(go->transform()->position(), Vector3(10, 20, 0));
}

TEST_F(DrawOrder, MovingTheTransformMovesTheAnchoredPosition) {
  Canvas* c = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  auto* go = GameObject::Create("tip", c->transform());
  auto* rt = go->AddComponent<RectTransform>();
  rt->SetAnchoredPosition({0, 0});
  // A new rectangle is anchored at the centre of its parent, so offset 0 is the middle of the 720
  // x 1280 canvas.
  EXPECT_EQ(go->transform()->position(), Vector3(360, 640, 0));
  go->transform()->SetPosition({260, 720, 0});  // a tween's move: 100 left, 80 up
  EXPECT_EQ(rt->anchoredPosition(), Vector2(-100, 80));
  // Before this the rectangle is 100 x 100 with corners (-150, 30) and (-50, 130). Raising only
  // the lower edge to 55 leaves a height of 75.
  rt->SetOffsetMin({-150, 55});  // the lower edge 25 up; the upper-right corner stays
  EXPECT_EQ(rt->sizeDelta, Vector2(100, 75));
  EXPECT_EQ(rt->offsetMax(), Vector2(-50, 130));
}

TEST_F(DrawOrder, InstantiatedControlsPointIntoTheCopy) {
  Canvas* c = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  // The template is created inactive, so the copy has to be switched on separately.
  auto* tmpl = GameObject::Create("seedItem", c->transform(), false);
  tmpl->AddComponent<RectTransform>();
  tmpl->AddComponent<Image>();
  auto* toggle = tmpl->AddComponent<Toggle>();
  auto* check = GameObject::Create("check", tmpl->transform())->AddComponent<Image>();
  toggle->graphic = check;
  toggle->targetGraphic = tmpl->GetComponent<Image>();
  toggle->onValueChanged.AddListener([](bool) {});
  GameObject* copy = Instantiate(tmpl, c->transform());
  copy->SetActive(true);
  auto* t2 = copy->GetComponent<Toggle>();
  // The reference set on the template must be redirected to the copy's own child; a plain copy of
  // the pointer would still lead to the template's check mark.
  EXPECT_EQ(t2->graphic, copy->transform()->Find("check")->gameObject()->GetComponent<Image>());
  EXPECT_EQ(t2->targetGraphic, copy->GetComponent<Image>());
  EXPECT_EQ(t2->onValueChanged.listenerCount(), 0);  // listeners are wired by code, per copy
}

TEST_F(DrawOrder, RectMaskClipsItsSubtreeAndTheTapsOnIt) {
  Canvas* c = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  auto* view = GameObject::Create("viewport", c->transform());
  view->AddComponent<RectTransform>()->sizeDelta = {200, 100};  // canvas (260..460, 590..690)
  view->AddComponent<RectMask2D>();
  Image* row = UiImage(view->transform(), 10);
  // Centred in the viewport, the row covers 310..410 by 490..790 and sticks out above and below
  // the mask.
  row->rectTransform()->sizeDelta = {100, 300};
  row->gameObject()->AddComponent<Button>();
  DrawList list;
  Renderer::BuildDrawList(list, 720, 1280);
  ASSERT_EQ(list.items().size(), 1u);
  // The item carries the mask as a clip rectangle. The viewport has no graphic of its own, so the
  // row is the only item.
  EXPECT_EQ(list.items()[0].clip, (ClipRect{260, 590, 200, 100, true}));
  EXPECT_EQ(Input::Probe({360, 640}).target, row->gameObject());
  EXPECT_EQ(Input::Probe({360, 760}).kind, TapResult::Kind::None);  // on the row, but cut off
}

TEST_F(DrawOrder, PlotPointMapsOntoTheHudCanvas) {
  // The coin flight's start: a world point through the camera to the screen, then into the HUD.
  Canvas* hud = MakeCanvas(Canvas::RenderMode::ScreenSpaceOverlay, 0);
  Camera* cam = Camera::main();
  Vector2 screen = RectTransformUtility::WorldToScreenPoint(cam, {1, -2, 0});
  // One unit right is 360 + 100, two units down is 640 - 200.
  EXPECT_EQ(screen, Vector2(460, 440));
  Screen::width = 1080;  // a bigger screen: the same world point lands on the same canvas point
  Screen::height = 1920;
  // No frame or draw list runs in this test, so the canvas has to be told its new size directly.
  hud->UpdateRect(1080, 1920);
  screen = RectTransformUtility::WorldToScreenPoint(cam, {1, -2, 0});
  // 1920 pixels over 12.8 units make 150 per unit: 540 + 150 and 960 - 300. Divided by the canvas
  // scale of 1.5 this gives (460, 440) again.
  EXPECT_EQ(screen, Vector2(690, 660));
  Vector3 world;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToWorldPointInRectangle(hud->GetComponent<RectTransform>(), screen,
                                                                       cam, world));
  EXPECT_EQ(world, Vector3(460, 440, 0));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(hud->GetComponent<RectTransform>(), screen, cam));
  Screen::width = 720;
  Screen::height = 1280;
}
