#include "engine/ui/text/shelf_packer.h"

#include <algorithm>

namespace quarn {
namespace {

/// Shelves come in heights that are multiples of this, so that the glyphs of one size share a few.
constexpr int kHeightStep = 4;

}  // namespace

std::optional<ShelfPacker::Place> ShelfPacker::Add(int width, int height, int side) {
  const int shelfHeight = (height + kHeightStep - 1) / kHeightStep * kHeightStep;
  auto shelf = std::ranges::find_if(shelves, [&](const Shelf& other) {
    return other.height == shelfHeight && other.next.x + width <= side;
  });
  if (shelf == shelves.end()) {
    const int y = shelves.empty() ? 0 : shelves.back().next.y + shelves.back().height;
    if (width > side || y + shelfHeight > side) return std::nullopt;
    shelf = shelves.insert(shelf, {{0, y}, shelfHeight});
  }
  const Place place = shelf->next;
  shelf->next.x += width;
  return place;
}

}  // namespace quarn
