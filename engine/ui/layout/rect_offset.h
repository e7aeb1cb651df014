#pragma once

#include "engine/base/vector.h"

namespace quarn {

/// A margin on each side of a rectangle.
struct RectOffset {
  int left = 0;
  int right = 0;
  int top = 0;
  int bottom = 0;

  /// Left and right together, and top and bottom together.
  Vector2 Total() const {
    return {static_cast<float>(left) + static_cast<float>(right),
            static_cast<float>(top) + static_cast<float>(bottom)};
  }

  bool operator==(const RectOffset&) const = default;
};

}  // namespace quarn
