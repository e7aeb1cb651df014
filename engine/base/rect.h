#pragma once

#include "engine/base/vector.h"

namespace quarn {

/// An upright rectangle; (x, y) is its lower left corner.
struct Rect {
  float x = 0;
  float y = 0;
  float width = 0;
  float height = 0;

  static constexpr Rect Between(Vector2 min, Vector2 max) {
    return {min.x, min.y, max.x - min.x, max.y - min.y};
  }

  constexpr Vector2 Min() const { return {x, y}; }
  constexpr Vector2 Max() const { return {x + width, y + height}; }
  constexpr Vector2 Size() const { return {width, height}; }
  constexpr Vector2 Center() const { return PointAt({0.5f, 0.5f}); }

  /// The point at fractions of the width and the height.
  constexpr Vector2 PointAt(Vector2 fraction) const { return Min() + Scale(Size(), fraction); }

  /// The left and lower edges belong to the rectangle, the other two do not.
  constexpr bool Contains(Vector2 p) const {
    return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
  }

  bool operator==(const Rect&) const = default;
};

}  // namespace quarn
