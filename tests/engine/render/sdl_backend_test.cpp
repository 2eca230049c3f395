#include "engine/render/sdl_backend.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/render/font.h"
#include "engine/render/sprite_atlas.h"
#include "engine/resources.h"

using namespace engine;

namespace {

const char* kRedBox =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40"><rect width="40" height="40" fill="#e53935"/></svg>)";
// Left half blue, right half green: tells whether uv cuts and flips land where they should.
const char* kHalves = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">)"
                      R"(<rect width="20" height="20" fill="#0000ff"/><rect x="20" width="20" height="20" fill="#00ff00"/></svg>)";

struct Fixture : ::testing::Test {
  SpriteAtlas atlas{"test"};
  Sprite* red = atlas.AddSvg("red", kRedBox);
  Sprite* halves = atlas.AddSvg("halves", kHalves);

  // Leaves the other fields at DrawItem's defaults, so a test sets only what it is about, such as
  // gray, uv, clip or angle.
  static DrawItem Quad(const Sprite* s, float x, float y, float w, float h) {
    DrawItem it;
    it.sprite = s;
    it.x = x;
    it.y = y;
    it.w = w;
    it.h = h;
    return it;
  }
  static std::string ReadAll(const std::string& path) {
    // Binary mode keeps the bytes as they are on disk. A file that can't be opened gives an empty
    // string, not an error.
    std::ifstream in(path, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
  }
};

}  // namespace

TEST_F(Fixture, DrawsSpritesColoursAndGrayMixes) {
  auto b = SdlBackend::CreateSoftware(200, 100);
  ASSERT_TRUE(b);
  b->SetArtScale(1);
  DrawList list;
  list.clearColor = ColorFromBytes(10, 20, 30);
  list.Add(Quad(red, 0, 0, 40, 40));
  auto gray = Quad(red, 50, 0, 40, 40);
  // gray runs from 0, the sprite's own colours, to 1, no colour left.
  gray.gray = 1;
  list.Add(gray);
  auto half = Quad(red, 100, 0, 40, 40);
  half.gray = 0.5f;
  list.Add(half);
  auto tinted = Quad(nullptr, 150, 0, 40, 40);  // no sprite: a plain rectangle of the colour
  tinted.color = Color(1, 1, 0, 0.5f);
  list.Add(tinted);
  auto cut = Quad(halves, 0, 50, 20, 20);  // right half only
  // u0 = 0.5 starts the cut at x = 20 of the 40 px picture, so the 20 px quad shows the green half
  // at its own size.
  cut.uv.u0 = 0.5f;
  list.Add(cut);
  auto flipped = Quad(halves, 50, 50, 40, 20);
  flipped.flipX = true;
  list.Add(flipped);
  b->Draw(list);
  PixelImage img = b->ReadPixels();
  ASSERT_EQ(img.width, 200);
  EXPECT_EQ(img.At(20, 20), (Color32{0xe5, 0x39, 0x35, 255}));
  // Only equal channels are asked for, not a certain brightness; the half mix below is then
  // measured against the gray read here.
  Color32 g = img.At(70, 20);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
  Color32 h = img.At(120, 20);  // halfway between the red and its gray
  EXPECT_NEAR(h.r, (0xe5 + g.r) / 2, 2);
  EXPECT_NEAR(h.g, (0x39 + g.g) / 2, 2);
  Color32 y = img.At(170, 20);  // yellow at half over the clear colour
  // Half of yellow plus half of the clear colour: 127.5 + 5 = 132.5 red, 127.5 + 10 = 137.5 green,
  // 0 + 15 = 15 blue. The tolerance of 1 allows rounding either way.
  EXPECT_NEAR(y.r, 132, 1);
  EXPECT_NEAR(y.g, 137, 1);
  EXPECT_NEAR(y.b, 15, 1);
  EXPECT_EQ(img.At(10, 60), (Color32{0, 255, 0, 255}));
  EXPECT_EQ(img.At(55, 60), (Color32{0, 255, 0, 255}));  // flipped: green comes first
  EXPECT_EQ(img.At(85, 60), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(img.At(199, 99), (Color32{10, 20, 30, 255}));
}

TEST_F(Fixture, ClipAndRotation) {
  auto b = SdlBackend::CreateSoftware(100, 100);
  b->SetArtScale(1);
  DrawList list;
  auto clipped = Quad(red, 0, 0, 40, 40);
  // The clip ends at x = 20, in the middle of the 40 px box: (10, 10) is still red, while (30, 10)
  // keeps the default clear colour, opaque black.
  clipped.clip = {0, 0, 20, 100, true};
  list.Add(clipped);
  auto turned = Quad(halves, 40, 60, 40, 20);  // a quarter turn about its centre: blue on top
  // The centre is (40 + 20, 60 + 10) = (60, 70), so the turned quad covers x 50 to 70 and y 50 to
  // 90. Positive angles turn clockwise on screen, which brings the left, blue end to the top.
  turned.angle = 90;
  turned.cx = 60;
  turned.cy = 70;
  list.Add(turned);
  b->Draw(list);
  auto img = b->ReadPixels();
  EXPECT_EQ(img.At(10, 10).r, 0xe5);
  EXPECT_EQ(img.At(30, 10), (Color32{0, 0, 0, 255}));
  EXPECT_EQ(img.At(60, 55), (Color32{0, 0, 255, 255}));
  EXPECT_EQ(img.At(60, 85), (Color32{0, 255, 0, 255}));
}

// Stripes of four colours across 40 x 40: a scaled copy shows whether its sampling moved.
const char* kStripes = R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="40">)"
                       R"(<rect width="10" height="40" fill="#e53935"/><rect x="10" width="10" height="40" fill="#1e88e5"/>)"
                       R"(<rect x="20" width="10" height="40" fill="#43a047"/><rect x="30" width="10" height="20" fill="#fdd835"/></svg>)";
// A badge with see-through corners.
const char* kRounded = R"(<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64">)"
                       R"(<rect width="64" height="64" rx="16" fill="#fff8e1"/></svg>)";

TEST_F(Fixture, ACopyPastTheEdgeShowsTheSamePixelsAsOneThatFits) {
  // The same copy, 600 x 440 px and crossing every edge of a 200 x 120 px picture, or wholly inside
  // a larger one 300 px further right and 200 px further down: what both show must be the same.
  Sprite* stripes = atlas.AddSvg("stripes", kStripes);
  for (bool flip : {false, true}) {
    auto small = SdlBackend::CreateSoftware(200, 120);
    auto large = SdlBackend::CreateSoftware(900, 420);
    small->SetArtScale(1);
    large->SetArtScale(1);
    DrawList cut, whole;
    // Whole screen pixels per source pixel (15 and 11): the cut lands on whole pixels, and the
    // software renderer samples exactly as for the whole copy. (At a fraction it may shift a
    // stripe's edge by a pixel.)
    DrawItem a = Quad(stripes, -250.3f, -170.6f, 600, 440);
    a.flipX = a.flipY = flip;
    cut.Add(a);
    DrawItem b = a;
    b.x += 300;
    b.y += 200;
    whole.Add(b);
    small->Draw(cut);
    large->Draw(whole);
    PixelImage p = small->ReadPixels(), q = large->ReadPixels();
    int differing = 0;
    for (int y = 0; y < 120; ++y)
      for (int x = 0; x < 200; ++x) {
        const Color32 u = p.At(x, y), v = q.At(x + 300, y + 200);
        // The stretch's fixed-point steps start elsewhere: a level of rounding apart at most.
        differing += std::abs(u.r - v.r) > 2 || std::abs(u.g - v.g) > 2 || std::abs(u.b - v.b) > 2 || std::abs(u.a - v.a) > 2;
      }
    EXPECT_EQ(differing, 0) << (flip ? "flipped" : "upright");
  }
}

TEST_F(Fixture, TellsWhichPartsOfADrawnSpriteAreOpaque) {
  Sprite* rounded = atlas.AddSvg("rounded", kRounded);
  auto b = SdlBackend::CreateSoftware(100, 100);
  b->SetArtScale(1);
  EXPECT_FALSE(b->IsOpaque(*red, UvRect())) << "not drawn yet: not known";
  DrawList list;
  list.Add(Quad(red, 0, 0, 40, 40));
  list.Add(Quad(rounded, 0, 0, 64, 64));
  b->Draw(list);
  EXPECT_TRUE(b->IsOpaque(*red, UvRect()));
  EXPECT_FALSE(b->IsOpaque(*rounded, UvRect())) << "the corners show through";
  EXPECT_TRUE(b->IsOpaque(*rounded, UvRect{0.25f, 0.25f, 0.75f, 0.75f})) << "the middle does not";
  EXPECT_FALSE(b->IsOpaque(*rounded, UvRect{0, 0, 0.25f, 0.25f}));
}

TEST_F(Fixture, GrayPagesAreMadeOnlyWhenSomethingIsDrawnGray) {
  auto b = SdlBackend::CreateSoftware(100, 100);
  b->SetArtScale(1);
  DrawList list;
  list.Add(Quad(red, 0, 0, 40, 40));
  b->Draw(list);
  EXPECT_EQ(b->stats().atlasPagesBuilt, 1);
  EXPECT_EQ(b->stats().spritesRasterised, 1) << "only the frame drawn, not its whole atlas";
  b->Draw(list);
  EXPECT_EQ(b->stats().atlasPagesBuilt, 1);
  list.items()[0].gray = 1;
  b->Draw(list);
  EXPECT_EQ(b->stats().atlasPagesBuilt, 2);
  const Color32 g = b->ReadPixels().At(20, 20);
  EXPECT_EQ(g.r, g.g);
  EXPECT_EQ(g.g, g.b);
}

TEST_F(Fixture, TextRunsAreCachedWhileDrawn) {
  if (!Font::Default().available()) GTEST_SKIP() << Font::Default().error();
  auto b = SdlBackend::CreateSoftware(200, 100);
  DrawItem t;
  t.kind = DrawItem::Kind::Text;
  t.text = "稻香";
  t.pixelSize = 40;
  t.x = 10;
  t.y = 10;
  t.color = Color(1, 0, 0);
  DrawList list;
  list.Add(t);
  b->Draw(list);
  b->Draw(list);
  // The count spans both draws: the second one has to reuse the run that the first one rendered.
  EXPECT_EQ(b->stats().textRunsRendered, 1);
  auto img = b->ReadPixels();
  int red = 0, elsewhere = 0;
  for (int y = 0; y < 100; ++y)
    for (int x = 0; x < 200; ++x) {
      Color32 c = img.At(x, y);
      // The box is 2 * 40 + 4 = 84 px wide and 55 px high from (10, 10), so x 10 to 93 and y 10 to
      // 64.
      bool inside = x >= 10 && x < 10 + 2 * 40 + 4 && y >= 10 && y < 10 + 55;
      if (c.r > 128 && c.g < 60) (inside ? red : elsewhere)++;
    }
  EXPECT_GT(red, 200);
  EXPECT_EQ(elsewhere, 0);
  list.Clear();
  b->textKeepFrames = 2;
  // Four frames without the text are more than the two it may be kept unused, so the run has to
  // leave the cache.
  for (int i = 0; i < 4; ++i) b->Draw(list);
  EXPECT_EQ(b->stats().textRunsCached, 0);
}

TEST_F(Fixture, SoftwarePicturesRepeatByteForByte) {
  auto dir = std::filesystem::temp_directory_path() / "paddy_backend_test";
  std::filesystem::create_directories(dir);
  std::string files[2];
  for (int i = 0; i < 2; ++i) {
    // Each picture gets a new backend, so nothing cached for the first can shape the second. The
    // fractional position, the odd angle and the text bring in rounding and smoothed edges, where
    // differences would show.
    auto b = SdlBackend::CreateSoftware(120, 80);
    DrawList list;
    auto q = Quad(halves, 3.4f, 5.6f, 77, 33);
    q.angle = 17;
    q.cx = 40;
    q.cy = 20;
    list.Add(q);
    DrawItem t;
    t.kind = DrawItem::Kind::Text;
    t.text = "收获";
    t.pixelSize = 20;
    t.x = 5;
    t.y = 50;
    list.Add(t);
    b->Draw(list);
    files[i] = (dir / ("shot" + std::to_string(i) + ".png")).string();
    ASSERT_TRUE(b->SavePng(files[i]));
  }
  std::string a = ReadAll(files[0]), c = ReadAll(files[1]);
  // Two unreadable files would compare equal as empty strings, so this comes first.
  EXPECT_FALSE(a.empty());
  EXPECT_EQ(a, c);
  std::filesystem::remove_all(dir);
}

TEST(SpriteAtlases, FolderPerAtlasWithPivotAndBorders) {
  auto root = std::filesystem::temp_directory_path() / "paddy_atlas_test";
  std::filesystem::create_directories(root / "ui");
  // The stream is a temporary that closes at the end of the statement, so the file is complete
  // before an atlas reads it. One size carries a px unit and the other none; both have to parse.
  std::ofstream(root / "ui" / "panel.svg")
      << R"(<svg xmlns="http://www.w3.org/2000/svg" width="60px" height="50" data-pivot="0.5 0" )"
         R"(data-border="10 12 14 16"><rect width="60" height="50"/></svg>)";
  // Without width and height the size comes from the viewBox, here 8 by 6.
  std::ofstream(root / "ui" / "dot.svg") << R"(<svg viewBox="0 0 8 6"><circle r="3"/></svg>)";
  std::ofstream(root / "loose.svg") << R"(<svg width="5" height="5"/>)";
  SpriteAtlases::SetArtRoot(root.string());
  Sprite* panel = SpriteAtlases::FindSprite("ui/panel");
  ASSERT_TRUE(panel);
  EXPECT_EQ(panel->width, 60);
  EXPECT_EQ(panel->height, 50);
  EXPECT_EQ(panel->pivotY, 0);
  EXPECT_EQ(panel->border, (SpriteBorder{10, 12, 14, 16}));
  Sprite* dot = SpriteAtlases::FindSprite("dot");  // a bare name is searched in every atlas
  ASSERT_TRUE(dot);
  EXPECT_EQ(dot->width, 8);
  EXPECT_EQ(dot->atlas(), SpriteAtlases::Get("ui"));
  EXPECT_TRUE(SpriteAtlases::FindSprite("loose"));
  EXPECT_FALSE(SpriteAtlases::FindSprite("ui/none"));
  // Point the shared root away from the temp folder before that folder is deleted.
  SpriteAtlases::SetArtRoot(std::string(PADDY_SOURCE_DIR) + "/assets/art");
  std::filesystem::remove_all(root);
}

TEST(SpriteAtlases, FollowResourcesRootAndRememberMisses) {
  namespace fs = std::filesystem;
  auto top = fs::temp_directory_path() / "paddy_atlas_root_test";
  // An interrupted run may have left later.svg behind, and the search that should miss would then
  // find it.
  fs::remove_all(top);
  fs::create_directories(top / "art" / "ui");
  std::ofstream(top / "art" / "ui" / "knob.svg") << R"(<svg width="4" height="4"/>)";
  // An empty art root means no folder of its own: the atlases then use the art folder under the
  // Resources root.
  SpriteAtlases::SetArtRoot("");
  Resources::SetRoot(top);
  EXPECT_EQ(fs::path(SpriteAtlases::ArtRoot()), top / "art");
  EXPECT_TRUE(SpriteAtlases::FindSprite("ui/knob"));
  EXPECT_FALSE(SpriteAtlases::FindSprite("later"));
  // A miss is remembered: a file that appears afterwards is not seen until the atlases are dropped.
  std::ofstream(top / "art" / "ui" / "later.svg") << R"(<svg width="4" height="4"/>)";
  EXPECT_FALSE(SpriteAtlases::FindSprite("later"));
  SpriteAtlases::Clear();
  EXPECT_TRUE(SpriteAtlases::FindSprite("later"));
  Resources::SetRoot({});
  SpriteAtlases::SetArtRoot(std::string(PADDY_SOURCE_DIR) + "/assets/art");
  fs::remove_all(top);
}

// A soft edge over the soil: the growth glow, tinted gold as its effect draws it, may only lighten
// the soil's red and green where it fades out. Blending the pictures onto the atlas page used to
// multiply them by their alpha twice and left a near-black rim.
TEST(SdlBackendBlend, SoftEdgesOfAtlasPicturesDoNotDarken) {
  namespace fs = std::filesystem;
  fs::path root = fs::path(PADDY_SOURCE_DIR) / "assets" / "art";
  SpriteAtlases::SetArtRoot(root.string());
  Sprite* glow = SpriteAtlases::FindSprite("fx_glow");
  ASSERT_NE(glow, nullptr);
  auto b = SdlBackend::CreateSoftware(200, 200);
  b->SetArtScale(1);
  DrawList list;
  const Color32 soil{207, 179, 147, 255};
  list.clearColor = ColorFromBytes(soil.r, soil.g, soil.b);
  DrawItem it;
  it.sprite = glow;
  it.w = it.h = 200;
  it.color = ColorFromBytes(0xfb, 0xc0, 0x2d);
  list.Add(it);
  b->Draw(list);
  PixelImage img = b->ReadPixels();
  for (int x : {100, 130, 150, 165, 180, 190}) {  // centre to rim along the middle row
    SCOPED_TRACE(x);
    Color32 c = img.At(x, 100);
    EXPECT_GE(c.r, soil.r - 1);
    EXPECT_GE(c.g, soil.g - 1);
  }
}
