#pragma once

#include <optional>
#include <vector>

namespace quarn {

/// Finds room for rectangles in a square, side by side in rows of about their own height.
class ShelfPacker {
 public:
  struct Place {
    int x = 0;
    int y = 0;
  };

  /// None when the square of this side has no room. The side may grow from one call to the next.
  std::optional<Place> Add(int width, int height, int side);

 private:
  struct Shelf {
    Place next;
    int height = 0;
  };

  std::vector<Shelf> shelves;
};

}  // namespace quarn
