#include "engine/render/text_layout.h"

#include <gtest/gtest.h>

using namespace engine;

namespace {

// Every character 10 px wide at any size, CJK 20 px; lines 30 px.
struct FakeMetrics : FontMetrics {
  float Advance(char32_t cp, int) override { return cp >= 0x2E80 ? 20.0f : 10.0f; }
  int LineHeight(int) override { return 30; }
};

std::vector<std::string> Lines(const TextLayout& l) {
  std::vector<std::string> out;
  float y = -1;
  for (const auto& r : l.runs) {
    if (r.y != y) out.emplace_back();
    y = r.y;
    out.back() += r.text;
  }
  return out;
}

}  // namespace

TEST(TextLayout, BreaksLines) {
  FakeMetrics m;
  struct Case {
    const char* text;
    float width;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {"ab\ncd", 1000, {"ab", "cd"}},
      {"hello world", 60, {"hello", "world"}},       // Latin breaks at the space
      {"abcdefgh", 50, {"abcde", "fgh"}},             // a word wider than the box is cut
      {"稻香小农场", 60, {"稻香小", "农场"}},           // CJK breaks anywhere, counting characters
      {"稻香小，农场", 60, {"稻香", "小，农", "场"}},       // a comma never starts a line
      {"收获<color=red>金币</color>啊", 60, {"收获金", "币啊"}},  // tags take no room
      {"土地等级: 3级", 120, {"土地等级:", "3级"}},     // a number keeps its unit
      {"等级12级", 70, {"等级", "12级"}},
  };
  for (const auto& c : cases) {
    TextStyle style;
    auto l = LayOutText(c.text, style, c.width, 500, m);
    EXPECT_EQ(Lines(l), c.lines) << c.text;
  }
}

TEST(TextLayout, RichTextColoursRuns) {
  FakeMetrics m;
  TextStyle style;
  style.color = Color(0, 0, 0, 0.5f);
  auto l = LayOutText("金币<color=#ff0000>+100</color><color=lime>!</color><b>", style, 1000, 100, m);
  ASSERT_EQ(l.runs.size(), 4u);
  EXPECT_EQ(l.runs[0].text, "金币");
  EXPECT_EQ(l.runs[1].text, "+100");
  EXPECT_EQ(l.runs[1].color.ToColor32(), (Color32{255, 0, 0, 128}));  // the text's alpha still applies
  EXPECT_FLOAT_EQ(l.runs[1].x, 40);
  EXPECT_EQ(l.runs[2].text, "!");
  EXPECT_EQ(l.runs[2].color.ToColor32(), (Color32{0, 255, 0, 128}));
  EXPECT_EQ(l.runs[3].text, "<b>");  // not a colour tag: shown as written
  EXPECT_EQ(StripRichText("<color=#ff0000>红</color>字"), "红字");
  style.richText = false;
  EXPECT_EQ(LayOutText("<color=red>x</color>", style, 1000, 100, m).runs[0].text, "<color=red>x</color>");
}

TEST(TextLayout, NineAnchorsPlaceTheBlock) {
  FakeMetrics m;
  struct Case {
    TextAnchor anchor;
    float x, y;
  };
  // "ab" is 20 wide and 30 tall in a 100 x 90 box.
  const Case cases[] = {
      {TextAnchor::UpperLeft, 0, 0},    {TextAnchor::UpperCenter, 40, 0},  {TextAnchor::UpperRight, 80, 0},
      {TextAnchor::MiddleLeft, 0, 30},  {TextAnchor::MiddleCenter, 40, 30}, {TextAnchor::MiddleRight, 80, 30},
      {TextAnchor::LowerLeft, 0, 60},   {TextAnchor::LowerCenter, 40, 60},  {TextAnchor::LowerRight, 80, 60},
  };
  for (const auto& c : cases) {
    TextStyle style;
    style.alignment = c.anchor;
    auto l = LayOutText("ab", style, 100, 90, m);
    ASSERT_EQ(l.runs.size(), 1u);
    EXPECT_FLOAT_EQ(l.runs[0].x, c.x) << static_cast<int>(c.anchor);
    EXPECT_FLOAT_EQ(l.runs[0].y, c.y) << static_cast<int>(c.anchor);
  }
}

TEST(TextLayout, Utf8CountsCodePoints) {
  EXPECT_EQ(DecodeUtf8("稻a😀").size(), 3u);
  EXPECT_EQ(DecodeUtf8("\xff").front(), U'\uFFFD');
  std::string s;
  for (char32_t c : DecodeUtf8("稻a😀")) AppendUtf8(s, c);
  EXPECT_EQ(s, "稻a😀");
}
