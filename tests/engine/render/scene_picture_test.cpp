// A small farm-like scene drawn by the software renderer; pixels are checked at known spots.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/application.h"
#include "engine/camera.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_scaler.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

using namespace engine;

namespace {

const char* kSky = R"(<svg xmlns="http://www.w3.org/2000/svg" width="720" height="1280">)"
                   R"(<rect width="720" height="1280" fill="#b3e5fc"/>)"
                   R"(<path d="M0 900 Q180 780 360 880 T720 860 V1280 H0 Z" fill="#7cb342"/></svg>)";
const char* kField = R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="120">)"
                     R"(<rect x="2" y="2" width="196" height="116" rx="18" fill="#7cb342" stroke="#4e342e" stroke-width="4"/>)"
                     R"(<rect x="20" y="20" width="160" height="30" rx="10" fill="#558b2f"/></svg>)";
const char* kCoin = R"(<svg xmlns="http://www.w3.org/2000/svg" width="80" height="80">)"
                    R"(<circle cx="40" cy="40" r="36" fill="#ffca28" stroke="#ff8f00" stroke-width="6"/>)"
                    R"(<rect x="34" y="22" width="12" height="36" rx="4" fill="#ff8f00"/></svg>)";
// The border of 20 on each side contains the rounded corners and the stroke, so slicing can
// stretch the middle without distorting them.
const char* kPanel = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" data-border="20 20 20 20">)"
                     R"(<rect x="3" y="3" width="58" height="58" rx="16" fill="#fff8e1" stroke="#8d6e63" stroke-width="6"/></svg>)";
const char* kBar = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                   R"(<rect width="40" height="40" fill="#43a047"/></svg>)";

// Builds the same scene for each test: sprites in the world seen by a camera, and a canvas with a
// panel, text, coins and a bar. The pictures go into the atlas first because Build looks them up
// by name. Sizes and positions here are the source of the pixel numbers in the tests, so moving
// something means working those out again.
struct ScenePicture : ::testing::Test {
  TestWorld world;
  SpriteAtlas atlas{"scene"};
  Canvas* canvas = nullptr;

  void SetUp() override {
    atlas.AddSvg("sky", kSky);
    atlas.AddSvg("field", kField);
    atlas.AddSvg("coin", kCoin);
    atlas.AddSvg("panel", kPanel);
    atlas.AddSvg("bar", kBar);
    Build();
  }
  // The software renderer is held by Renderer, not by this fixture, so it has to be released here.
  void TearDown() override { Renderer::ReleaseSoftware(); }

  // The name is both the object's name and the key of the picture in the atlas, so it must be one
  // added in SetUp. The angle is in degrees around z.
  SpriteRenderer* WorldSprite(const char* name, Vector3 pos, int order, float angle = 0) {
    auto* go = GameObject::Create(name);
    go->transform()->SetPosition(pos);
    go->transform()->SetLocalEulerAngles({0, 0, angle});
    auto* sr = go->AddComponent<SpriteRenderer>();
    sr->sprite = atlas.GetSprite(name);
    sr->sortingOrder = order;
    return sr;
  }

  template <class T>
  T* Ui(const char* name, Transform* parent, Vector2 pos, Vector2 size) {
    auto* go = GameObject::Create(name, parent);
    // The rectangle is added and sized before the component T, which therefore starts on an object
    // that already has its layout.
    auto* rt = go->AddComponent<RectTransform>();
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return go->AddComponent<T>();
  }

  void Build() {
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // This is half the visible height: 12.8 units fill the screen, so a 960 px high picture has 75
    // px to a unit.
    cam->orthographicSize = 6.4f;
    // The orders put the sky behind the field and the coins in front, though all share z = 0.
    WorldSprite("sky", {0, 0, 0}, -10);
    WorldSprite("field", {-1.5f, 0.5f, 0}, 0);
    WorldSprite("coin", {1.5f, 0.5f, 0}, 1);
    WorldSprite("coin", {1.6f, -1.6f, 0}, 1, 30);  // turned

    auto* root = GameObject::Create("Canvas");
    canvas = root->AddComponent<Canvas>();
    root->AddComponent<CanvasScaler>();
    Transform* ct = root->transform();

    auto* panel = Ui<Image>("panel", ct, {0, 300}, {600, 300});
    panel->sprite = atlas.GetSprite("panel");
    panel->type = Image::Type::Sliced;
    auto* text = Ui<Text>("title", panel->transform(), {0, 0}, {540, 260});
    // The colour tag overrides the text colour for its own run only, which lets the test count red
    // and brown pixels separately.
    text->SetText("稻香小农场\n收获<color=#e53935>金币+100</color>");
    text->fontSize = 48;
    text->alignment = TextAnchor::MiddleCenter;
    text->color = ColorFromBytes(0x4e, 0x34, 0x2e);

    auto* normal = Ui<Image>("coinNormal", ct, {-50, -100}, {120, 120});
    normal->sprite = atlas.GetSprite("coin");
    auto* grayed = Ui<Image>("coinGray", ct, {-200, -100}, {120, 120});
    grayed->sprite = atlas.GetSprite("coin");
    // Only this coin gets the gray material. The other one uses the same sprite without it, so the
    // test can tell whether the effect spreads.
    grayed->material = Material::Create(Shader::Find("Custom/UIGray"));
    grayed->material->SetFloat("_GrayRatio", 1);

    auto* back = Ui<Image>("barBack", ct, {0, -300}, {400, 40});
    back->color = ColorFromBytes(0x6d, 0x4c, 0x41);
    // A child of the same size at the centre of its parent, so it covers the back exactly and the
    // brown shows only where the fill stops.
    auto* fill = Ui<Image>("barFill", back->transform(), {0, 0}, {400, 40});
    fill->sprite = atlas.GetSprite("bar");
    fill->type = Image::Type::Filled;
    fill->fillAmount = 0.5f;
  }

  // Compares red, green and blue each within the tolerance and ignores alpha. Spots near an edge,
  // where smoothing blends colours, pass a wider one.
  static bool Near(Color32 c, int r, int g, int b, int tol = 6) {
    return std::abs(c.r - r) <= tol && std::abs(c.g - g) <= tol && std::abs(c.b - b) <= tol;
  }
};

}  // namespace

TEST_F(ScenePicture, DrawsWorldThenCanvasAtKnownSpots) {
  // The text checks below count glyph pixels, which need a real font.
  if (!Font::Default().available()) GTEST_SKIP() << Font::Default().error();
  // 540 x 960 is 0.75 of the reference: a canvas unit is 0.75 px, a world unit 75 px.
  PixelImage img = Renderer::Render(540, 960);
  ASSERT_EQ(img.width, 540);
  // World spots count from the middle of the picture, (270, 480), with y turned over: the field at
  // (-1.5, 0.5) has its centre at x = 270 - 112.5 and y = 480 - 37.5. The spot checked lies a
  // little lower, clear of the darker strip.
  EXPECT_TRUE(Near(img.At(5, 5), 0xb3, 0xe5, 0xfc));            // sky
  EXPECT_TRUE(Near(img.At(157, 455), 0x7c, 0xb3, 0x42));        // field body, world (-1.5, 0.5)
  EXPECT_TRUE(Near(img.At(367, 442), 0xff, 0xca, 0x28));        // coin body beside its stripe
  // Nine-slice panel: 600 x 300 units centred at canvas (360, 940) = 450 x 225 px at (270, 255).
  EXPECT_TRUE(Near(img.At(75, 350), 0xff, 0xf8, 0xe1));         // cream inside
  // The panel starts at x = 45 and its stroke is 6 units or 4.5 px wide, so 48 is inside it.
  // Stretched as a whole, the stroke would be about 42 px wide and the cream spot at x = 75 would
  // be brown.
  EXPECT_TRUE(Near(img.At(48, 255), 0x8d, 0x6e, 0x63, 20));     // the border keeps its width when stretched
  EXPECT_TRUE(Near(img.At(270, 145), 0x8d, 0x6e, 0x63, 20));
  EXPECT_TRUE(Near(img.At(30, 255), 0xb3, 0xe5, 0xfc));         // nothing outside the panel
  // The loops cover the panel's pixel box. The counts are lower bounds because glyph edges are
  // blended. The panel's border isn't counted as text: its red channel is 63 away from the text's,
  // beyond the tolerance of 30.
  int red = 0, brown = 0;
  for (int y = 142; y < 368; ++y)
    for (int x = 45; x < 495; ++x) {
      Color32 c = img.At(x, y);
      if (Near(c, 0xe5, 0x39, 0x35, 30)) ++red;
      if (Near(c, 0x4e, 0x34, 0x2e, 30)) ++brown;
    }
  EXPECT_GT(red, 150);    // the rich-text run
  EXPECT_GT(brown, 300);  // the rest of the text
  // Gray image: every channel equal; the same picture without gray stays gold.
  Color32 g = img.At(120, 555);
  // Canvas (-200, -100) is pixel (120, 555), on the coin's orange stripe. Its channels are far
  // apart in the source picture, so equal ones show that the gray was applied.
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  EXPECT_TRUE(Near(img.At(212, 555), 0xff, 0xca, 0x28));
  // Half-filled bar: 300 x 30 px from x 120; the left half green, the right half the back.
  EXPECT_TRUE(Near(img.At(150, 705), 0x43, 0xa0, 0x47));
  // The bar ends at x = 420, so the fill stops at 270; 265 and 280 test both sides of that edge.
  EXPECT_TRUE(Near(img.At(265, 705), 0x43, 0xa0, 0x47));
  EXPECT_TRUE(Near(img.At(280, 705), 0x6d, 0x4c, 0x41));
  EXPECT_TRUE(Near(img.At(410, 705), 0x6d, 0x4c, 0x41));

  // The same scene as a PNG, kept as the project's sample picture when asked.
  if (const char* keep = std::getenv("PADDY_RENDER_SAMPLE")) {
    // The variable's value is the path of the file to write. The scene is rendered again for it at
    // the same size.
    EXPECT_TRUE(Renderer::Screenshot(keep, 540, 960));
  }
}

TEST_F(ScenePicture, TallScreenKeepsTheCanvasWidthAndGrowsItsHeight) {
  // Screen's size is shared by the whole program, so the test sets it back at the end.
  Screen::width = 1080;
  Screen::height = 2340;
  // Width decides the scale: 1080 / 720 = 1.5. The height then follows as 2340 / 1.5 = 1560 units.
  EXPECT_FLOAT_EQ(canvas->scaleFactor(), 1.5f);
  EXPECT_FLOAT_EQ(canvas->size().x, 720);
  EXPECT_FLOAT_EQ(canvas->size().y, 1560);
  // Lays the canvas out for the new size before positions are read from the transforms.
  canvas->UpdateRect(1080, 2340);
  // The panel hangs from the centre: 300 units above the middle of the taller canvas.
  auto* panel = GameObject::Find("Canvas/panel");
  ASSERT_TRUE(panel);
  EXPECT_FLOAT_EQ(panel->transform()->position().y, 780 + 300);
  // The panel's centre is at (360, 1080) in canvas units, and times 1.5 that is (540, 1620).
  EXPECT_EQ(canvas->WorldToScreenPoint(panel->transform()->position()), Vector2(540, 1620));
  Vector2 local;
  // The way back: the same screen point must land on the panel's own origin, its centre.
  ASSERT_TRUE(canvas->ScreenPointToLocalPointInRectangle(panel->GetComponent<RectTransform>(), {540, 1620}, local));
  EXPECT_EQ(local, Vector2(0, 0));
  Screen::width = 720;
  Screen::height = 1280;
}
