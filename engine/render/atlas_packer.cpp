#include "engine/render/atlas_packer.h"

#include <algorithm>
#include <numeric>

namespace engine {

PackResult PackShelves(const std::vector<PackItem>& items, int maxPageSize, int padding) {
  PackResult out;
  out.places.resize(items.size());
  std::vector<size_t> order(items.size());
  std::iota(order.begin(), order.end(), 0);
  // Tallest first keeps shelves full; ties keep the items' order so packing is repeatable.
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) { return items[a].h > items[b].h; });
  int page = -1, x = 0, y = 0, shelf = 0;
  auto newPage = [&] {
    out.pageSizes.push_back({0, 0});
    page = static_cast<int>(out.pageSizes.size()) - 1;  // after a page of its own too
    x = padding;
    y = padding;
    shelf = 0;
  };
  for (size_t i : order) {
    const PackItem& it = items[i];
    if (it.w <= 0 || it.h <= 0) continue;
    if (it.w + 2 * padding > maxPageSize || it.h + 2 * padding > maxPageSize) {
      // Larger than a page (a full-screen background on a big screen): a page of its own.
      out.pageSizes.push_back({it.w + 2 * padding, it.h + 2 * padding});
      out.places[i] = {static_cast<int>(out.pageSizes.size()) - 1, padding, padding};
      page = -1;  // the next item starts a fresh page
      continue;
    }
    if (page < 0) newPage();
    if (x + it.w + padding > maxPageSize) {  // next shelf
      y += shelf + padding;
      x = padding;
      shelf = 0;
    }
    if (y + it.h + padding > maxPageSize) newPage();
    out.places[i] = {page, x, y};
    x += it.w + padding;
    shelf = std::max(shelf, it.h);
    auto& size = out.pageSizes[page];
    size.w = std::max(size.w, x);
    size.h = std::max(size.h, y + it.h + padding);
  }
  return out;
}

}  // namespace engine
