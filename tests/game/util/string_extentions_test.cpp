/*
 * Checks cutting text into rows of cells and capitalising a string against results written out in
 * full.
 */
#include "game/util/string_extentions.h"

#include <gtest/gtest.h>

using KivUtils::StringExtentions;
using Table = StringExtentions::Table;

TEST(StringExtentions, Split2DArrayCutsRowsThenCells) {
  struct Case {
    const char* text;
    Table rows;
  };
  const Case cases[] = {
      {"", {}},
      {"1,2;3", {{"1", "2"}, {"3"}}},
      {"a", {{"a"}}},
      {";", {{""}, {""}}},              // empty rows are kept, each as one empty cell
      {"1,,2;;3,", {{"1", "", "2"}, {""}, {"3", ""}}},
      {"稻,米;香", {{"稻", "米"}, {"香"}}},
  };
  // Printing the input tells which case failed, as the loop runs on after a mismatch.
  for (const auto& c : cases) EXPECT_EQ(StringExtentions::Split2DArray(c.text, ',', ';'), c.rows) << c.text;
}

TEST(StringExtentions, SplitTwiceCutsAtTheFirstSeparatorFirst) {
  EXPECT_EQ(StringExtentions::SplitTwice("a,b;c", ';', ','), (Table{{"a", "b"}, {"c"}}));
  // The comma cuts first, into "a" and "b;c"; the semicolon then cuts within those pieces.
  EXPECT_EQ(StringExtentions::SplitTwice("a,b;c", ',', ';'), (Table{{"a"}, {"b", "c"}}));
}

TEST(StringExtentions, ToFirstCharUpperLowersTheRest) {
  EXPECT_EQ(StringExtentions::ToFirstCharUpper("hELLO wORLD"), "Hello world");
  EXPECT_EQ(StringExtentions::ToFirstCharUpper(""), "");
  // A first character without case stays whole, and the "A" after it is lowered.
  EXPECT_EQ(StringExtentions::ToFirstCharUpper("稻Ab"), "稻ab");
}
