#include "engine/render/atlas_packer.h"

#include <gtest/gtest.h>

using namespace engine;

TEST(AtlasPacker, PlacesWithoutOverlapAndSpillsToNewPages) {
  std::vector<PackItem> items{{60, 40}, {30, 30}, {70, 70}, {50, 10}, {0, 0}, {200, 10}, {90, 90}};
  auto r = PackShelves(items, 128, 2);
  ASSERT_EQ(r.places.size(), items.size());
  EXPECT_EQ(r.places[4].page, -1);  // empty
  ASSERT_GE(r.places[5].page, 0);   // wider than a page: a page of its own
  // The 200 wide item plus the gap of 2 on both sides.
  EXPECT_EQ(r.pageSizes[r.places[5].page].w, 204);
  for (size_t i = 0; i < items.size(); ++i) {
    const auto& a = r.places[i];
    if (a.page < 0) continue;
    EXPECT_LE(a.x + items[i].w, r.pageSizes[a.page].w);
    EXPECT_LE(a.y + items[i].h, r.pageSizes[a.page].h);
    if (i != 5) {
      EXPECT_LE(r.pageSizes[a.page].w, 128);
    }
    for (size_t j = i + 1; j < items.size(); ++j) {
      const auto& b = r.places[j];
      if (b.page != a.page) continue;
      // Two items are apart if at least one axis separates them by the full gap of 2; touching
      // edges would fail.
      bool apart = a.x + items[i].w + 2 <= b.x || b.x + items[j].w + 2 <= a.x || a.y + items[i].h + 2 <= b.y ||
                   b.y + items[j].h + 2 <= a.y;
      EXPECT_TRUE(apart) << i << " overlaps " << j;
    }
  }
  // The 70 and 90 wide squares can't share a 128 page in either direction.
  EXPECT_GE(r.pageSizes.size(), 2u);
}

// A full-screen background taller than a page comes first (tallest first): the small frames after
// it go onto a page of their own, not into the background's corner (clouds used to show at the
// top of the farm on tablets).
TEST(AtlasPacker, FramesAfterAnOversizePictureGetAFreshPage) {
  std::vector<PackItem> items{{300, 300}, {40, 40}, {30, 30}};
  auto r = PackShelves(items, 128, 2);
  ASSERT_EQ(r.pageSizes.size(), 2u);
  EXPECT_NE(r.places[1].page, r.places[0].page);
  EXPECT_EQ(r.places[1].page, r.places[2].page);
  EXPECT_EQ(r.pageSizes[r.places[0].page].w, 304);
}
