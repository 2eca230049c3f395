#pragma once
// Shelf packing of rectangles into pages: tallest first, rows left to right.
#include <vector>

namespace engine {

struct PackItem {
  int w = 0, h = 0;
};

struct PackResult {
  struct Place {
    int page = -1, x = 0, y = 0;  // page -1: empty; an item larger than a page gets a page of its own
  };
  struct Size {
    int w = 0, h = 0;
  };
  std::vector<Place> places;      // one per item, in the items' order
  std::vector<Size> pageSizes;    // each page just large enough (powers of two not needed)
};

PackResult PackShelves(const std::vector<PackItem>& items, int maxPageSize, int padding);

}  // namespace engine
