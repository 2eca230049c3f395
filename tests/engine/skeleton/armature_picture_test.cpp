// The shipped figures drawn by the software renderer: poses land where their bones say, flips
// mirror, the sorting order puts a figure over a sprite. PADDY_SKELETON_SHEET=<file.png> keeps a
// sheet of poses to look at.
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_atlas.h"
#include "engine/skeleton/armature.h"
#include "engine/skeleton/skeleton_factory.h"
#include "engine/sprite_renderer.h"
#include "engine/testing.h"

using namespace engine;

namespace {

// The camera clears to this colour, so a pixel that still equals it was covered by no figure.
constexpr Color32 kBackground{0x20, 0x30, 0x40, 255};

struct ArmaturePicture : ::testing::Test {
  TestWorld world;

  // The factory's data is static and outlives a test, so it is cleared before loading and again in
  // TearDown; otherwise an earlier test's figures would answer for these names.
  void SetUp() override {
    SkeletonFactory::Clear();
    for (int n = 1; n <= 8; ++n) {
      ASSERT_TRUE(SkeletonFactory::LoadSkeletonData("DGSkin/boy" + std::to_string(n) + "_ske", "", 0.01f));
      ASSERT_TRUE(SkeletonFactory::LoadTextureAtlasData("DGSkin/boy" + std::to_string(n) + "_tex", "", 1));
    }
    ASSERT_TRUE(SkeletonFactory::LoadSkeletonData("skel/bird_ske", "", 0.01f));
    ASSERT_TRUE(SkeletonFactory::LoadSkeletonData("skel/pest_ske", "", 0.01f));
    auto* camGo = GameObject::Create("Main Camera");
    camGo->transform()->SetPosition({0, 0, -10});
    auto* cam = camGo->AddComponent<Camera>();
    // Half the height of the view. With 4 the view is 8 units high, which an 800 px picture shows
    // at 100 px to a unit; PixelAt depends on that, so change both together.
    cam->orthographicSize = 4;
    cam->backgroundColor = Color::FromColor32(kBackground);
  }
  void TearDown() override {
    Renderer::ReleaseSoftware();
    SkeletonFactory::Clear();
  }

  // Builds the figure on a new object and steps its animation by t at once, so the next render
  // shows that pose without running a world frame. A figure that cannot be built records a failure
  // and gives null, which callers using the pointer must check.
  Armature* Figure(const std::string& data, Vector3 at, const std::string& anim, float t, float size = 1) {
    auto* go = GameObject::Create(data);
    go->transform()->SetPosition(at);
    go->transform()->SetLocalScale({size, size, 1});
    Armature* arm = SkeletonFactory::BuildArmature("Armature", data, go);
    EXPECT_TRUE(arm);
    if (!arm) return nullptr;
    arm->animation().Play(anim);
    arm->AdvanceTime(t);
    return arm;
  }

  // The match is exact, so an edge pixel blended with the background counts as drawn.
  static bool IsBackground(Color32 c) { return c == kBackground; }
};

// 1200 x 800 px for a view 12 x 8 units: 100 px to a unit, origin at (600, 400), y down.
Color32 PixelAt(const PixelImage& img, float wx, float wy) {
  // World (2, 3.2) becomes pixel (800, 80). Sample points must stay within 6 units sideways and 4
  // units up or down of the origin to fall inside the picture.
  return img.At(static_cast<int>(600 + wx * 100), static_cast<int>(400 - wy * 100));
}

}  // namespace

TEST_F(ArmaturePicture, FiguresDrawTheirPartsWhereTheBonesAre) {
  Armature* boy = Figure("boy1", {-4, -3.5f, 0}, "idle", 0);
  Armature* bird = Figure("bird", {2, 2, 0}, "fly", 0, 2);
  ASSERT_TRUE(boy && bird);
  PixelImage img = Renderer::Render(1200, 800);
  // The farmer stands on his feet at (-4, -3.5): torso around 1.1 units up, head 1.9, hat 2.1.
  EXPECT_FALSE(IsBackground(PixelAt(img, -4, -3.5f + 1.1f)));
  EXPECT_FALSE(IsBackground(PixelAt(img, -4, -3.5f + 1.9f)));
  // One hit of the two is enough: this low down the centre line may pass between the legs, so a
  // second point 16 px to the right is tried.
  EXPECT_FALSE(IsBackground(PixelAt(img, -4, -3.5f + 0.3f)) && IsBackground(PixelAt(img, -3.84f, -3.5f + 0.3f)));
  EXPECT_TRUE(IsBackground(PixelAt(img, -4, -3.5f + 2.6f)));  // above the hat
  EXPECT_TRUE(IsBackground(PixelAt(img, -4.8f, -3.5f + 1.1f)));  // beside him
  // The bird's body at twice the size: (-4, -8) px from its centre.
  EXPECT_FALSE(IsBackground(PixelAt(img, 2 - 0.08f, 2 - 0.16f)));
  EXPECT_TRUE(IsBackground(PixelAt(img, 2, 3.2f)));
  EXPECT_FALSE(boy->WorldBounds().width == 0);
  // The lower edge of the bounds is the object's own y, so a figure is placed by its feet; 0.05
  // units allows 5 px.
  EXPECT_NEAR(boy->WorldBounds().yMin(), -3.5f, 0.05f);
}

TEST_F(ArmaturePicture, FlipXMirrorsAboutTheObject) {
  Armature* bird = Figure("bird", {0, 0, 0}, "idle", 0, 3);
  ASSERT_TRUE(bird);
  PixelImage plain = Renderer::Render(1200, 800);
  bird->flipX = true;
  PixelImage flipped = Renderer::Render(1200, 800);
  // The head is in front (right) unflipped, behind (left) flipped.
  float hx = 0.23f * 3, hy = 0.09f * 3;
  EXPECT_FALSE(IsBackground(PixelAt(plain, hx, hy)));
  // Comparing colours, not just drawn or empty, shows that the same part landed there: the points
  // lie about 69 px to either side of the object's column at x = 600.
  EXPECT_EQ(PixelAt(flipped, -hx, hy), PixelAt(plain, hx, hy));
}

TEST_F(ArmaturePicture, SortingOrderPutsTheFigureOverASprite) {
  SpriteAtlas atlas("test_skeleton_backdrop");
  atlas.AddSvg("wall", R"(<svg xmlns="http://www.w3.org/2000/svg" width="400" height="400">)"
                       R"(<rect width="400" height="400" fill="#ff0000"/></svg>)");
  auto* wallGo = GameObject::Create("wall");
  auto* wall = wallGo->AddComponent<SpriteRenderer>();
  wall->sprite = atlas.GetSprite("wall");
  wall->sortingOrder = 5;
  Armature* pest = Figure("pest", {0, 0, 0}, "idle", 0, 3);
  ASSERT_TRUE(pest);
  pest->sortingOrder = 4;
  // The sample point lies on both the pest and the wall, so whichever is drawn last gives its
  // colour. Orders 4 and 6 sit on either side of the wall's 5.
  Color32 under = PixelAt(Renderer::Render(1200, 800), -0.12f * 3, -0.06f * 3);
  pest->sortingOrder = 6;
  Color32 over = PixelAt(Renderer::Render(1200, 800), -0.12f * 3, -0.06f * 3);
  EXPECT_EQ(under, Color32(255, 0, 0));
  EXPECT_NE(over, Color32(255, 0, 0));
}

TEST_F(ArmaturePicture, SheetOfPoses) {
  const char* keep = std::getenv("PADDY_SKELETON_SHEET");
  if (!keep) GTEST_SKIP() << "set PADDY_SKELETON_SHEET=<file.png> to keep the sheet";
  struct Pose {
    const char* data;
    const char* anim;
    float t;
  };
  const Pose farmer[] = {{"boy1", "idle", 0},   {"boy1", "idle", 1.2f},  {"boy1", "idle2", 0.6f},
                         {"boy1", "idle2", 2.2f}, {"boy1", "wave", 0.3f}, {"boy1", "wave", 0.55f},
                         {"boy1", "cheer", 0.15f}, {"boy1", "cheer", 0.45f}};
  for (int i = 0; i < 8; ++i)
    Figure(farmer[i].data, {-5.25f + i * 1.5f, 1.3f, 0}, farmer[i].anim, farmer[i].t, 0.9f);
  for (int n = 2; n <= 8; ++n)
    Figure("boy" + std::to_string(n), {-5.25f + (n - 2) * 1.5f, -1.4f, 0}, n % 2 ? "wave" : "cheer", 0.45f, 0.9f);
  const Pose small[] = {{"bird", "fly", 0},   {"bird", "fly", 0.1f},    {"bird", "fly", 0.2f},
                        {"bird", "idle", 0.3f}, {"bird", "idle", 1.12f}, {"pest", "fly", 0},
                        {"pest", "fly", 0.075f}, {"pest", "idle", 0.15f}};
  for (int i = 0; i < 8; ++i) Figure(small[i].data, {-5.25f + i * 1.5f, -3.2f, 0}, small[i].anim, small[i].t, 1.2f);
  EXPECT_TRUE(Renderer::Screenshot(keep, 1200, 800));
}

TEST_F(ArmaturePicture, CloseUpOfMotions) {
  const char* keep = std::getenv("PADDY_SKELETON_CLOSEUP");
  if (!keep) GTEST_SKIP() << "set PADDY_SKELETON_CLOSEUP=<file.png> to keep the close-up";
  // Six phases of each motion, bigger: farmer idle and wave above, bird and pest fly below.
  for (int i = 0; i < 6; ++i) {
    // The product is a float before the division, so the phases are 0, 0.4, 0.8 and on to 2 s. The
    // end of the span is left out, since in a looping motion it would show the first phase again.
    Figure("boy4", {-5 + i * 2.0f, 1.15f, 0}, "idle", 2.4f * i / 6, 1.1f);
    Figure("boy7", {-5 + i * 2.0f, -1.85f, 0}, "wave", 1.8f * i / 6, 1.1f);
    Figure("bird", {-5.4f + i * 0.95f, -3.2f, 0}, "fly", 0.4f * i / 6, 1.3f);
    Figure("pest", {0.9f + i * 0.9f, -3.2f, 0}, "fly", 0.3f * i / 6, 1.3f);
  }
  EXPECT_TRUE(Renderer::Screenshot(keep, 1200, 800));
}
