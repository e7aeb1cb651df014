#pragma once

#include "src/ui/core/t_empty_graphic.h"

namespace quarn {

/// An invisible hit area: the part of its rectangle that lies strictly inside a convex quadrilateral.
class PelkCHittest : public TEmptyGraphic {
 public:
  /// The corners in local space, in either winding.
  Vector2 a{-100, -100};
  Vector2 b{100, -100};
  Vector2 c{100, 100};
  Vector2 d{-100, 100};

  bool Raycast(Vector2 screenPoint, const Camera* eventCamera) const override;
};

}  // namespace quarn
