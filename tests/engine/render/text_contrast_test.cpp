// The contrast measure on small draw lists: a text against what is drawn behind it, large text
// judged at 3:1, covered and fading text not judged.
#include "engine/render/text_contrast.h"

#include <gtest/gtest.h>

#include "engine/render/font.h"
#include "engine/render/sdl_backend.h"

using namespace engine;

namespace {

DrawItem Fill(float x, float y, float w, float h, Color c) {
  DrawItem it;
  it.x = x;
  it.y = y;
  it.w = w;
  it.h = h;
  it.color = c;
  return it;
}

DrawItem Words(const char* text, float x, float y, int px, Color c) {
  DrawItem it;
  it.kind = DrawItem::Kind::Text;
  it.text = text;
  it.pixelSize = px;
  it.x = x;
  it.y = y;
  it.w = px * 3.0f;
  it.h = px * 1.3f;
  it.color = c;
  return it;
}

}  // namespace

TEST(TextContrast, RatiosOfKnownColours) {
  EXPECT_NEAR(ContrastRatio({0, 0, 0, 255}, {255, 255, 255, 255}), 21.0f, 0.01f);
  EXPECT_NEAR(ContrastRatio({119, 119, 119, 255}, {255, 255, 255, 255}), 4.48f, 0.02f);
  EXPECT_NEAR(ContrastRatio({10, 20, 30, 255}, {10, 20, 30, 255}), 1.0f, 1e-4f);
}

TEST(TextContrast, EachTextAgainstWhatLiesBehindIt) {
  if (!Font::Default().available()) GTEST_SKIP() << Font::Default().error();
  // A 720 x 1280 screen: art scale 1, so pixel sizes are reference sizes.
  auto strip = SdlBackend::CreateSoftware(720, 128);
  strip->SetArtScale(1);
  DrawList list;
  list.clearColor = Color(1, 1, 1, 1);
  list.Add(Fill(0, 600, 720, 200, ColorFromBytes(0x7c, 0xb3, 0x42)));         // grass
  list.Add(Words("金币", 20, 20, 28, ColorFromBytes(0x3e, 0x27, 0x23)));        // dark on white: reads
  list.Add(Words("金币", 20, 620, 28, ColorFromBytes(0xff, 0x8f, 0x00)));       // orange on grass: low
  list.Add(Words("金币", 300, 620, 40, ColorFromBytes(0x3e, 0x27, 0x23)));      // large, dark on grass
  list.Add(Words("金币", 20, 1000, 28, Color(1, 1, 1, 1)));                    // white under a card
  list.Add(Fill(0, 980, 720, 100, ColorFromBytes(0x3e, 0x27, 0x23)));
  list.Add(Words("金币", 20, 300, 28, Color(0.2f, 0.2f, 0.2f, 0.5f)));          // fading out
  const std::vector<TextContrast> m = MeasureTextContrast(list, 720, 1280, *strip);
  ASSERT_EQ(m.size(), 5u);
  EXPECT_FALSE(m[0].low());
  EXPECT_GT(m[0].ratio, 12);
  EXPECT_TRUE(m[1].low()) << m[1].ratio;
  EXPECT_LT(m[1].ratio, 2);
  EXPECT_EQ(m[2].needed, TextContrast::kNeededLarge);
  EXPECT_FALSE(m[2].low()) << m[2].ratio;
  EXPECT_TRUE(m[3].hidden) << "covered by the card drawn after it";
  EXPECT_TRUE(m[4].hidden) << "fading";
}
