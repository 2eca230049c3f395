/*
 * Checks that CountText::Set writes a count in full digits when they fit the label's width and in
 * a short K, M or B form otherwise, and that it returns the same string it wrote. One label serves
 * all the table's cases, with its width changed before each call.
 */
#include "game/ui/count_text.h"

#include <gtest/gtest.h>

#include "engine/object.h"
#include "engine/testing.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

TEST(CountText, DigitsWhenTheyFitTheBoxElseTheShortForm) {
  engine::TestWorld world;
  auto* go = engine::GameObject::Create("price");
  auto* rect = go->AddComponent<engine::RectTransform>();
  auto* text = go->AddComponent<engine::Text>();
  struct Case {
    int64_t value;
    const char* prefix;
    float width;
    const char* shown;
  };
  const Case cases[] = {
      {900000, "", 130, "900000"},     {900000, "", 60, "900K"},         {1470000, "X", 160, "X1470000"},
      {1470000, "X", 100, "X1.47M"},   {2147483647, "", 90, "2.15B"},    {999999, "", 60, "1M"},
      {1000, "X", 20, "X1K"},          // nothing fits: the shortest form
      {-2500000, "", 80, "-2.5M"},
  };
  for (const auto& c : cases) {
    rect->sizeDelta = {c.width, 40};
    EXPECT_EQ(CountText::Set(text, c.value, c.prefix), c.shown) << c.value << " in " << c.width;
    EXPECT_EQ(text->text(), c.shown);
  }
  // Without a label the text is still built and returned, prefix included.
  EXPECT_EQ(CountText::Set(nullptr, 12, "X"), "X12");
}
