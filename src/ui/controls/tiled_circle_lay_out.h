#pragma once

#include "engine/base/vector.h"
#include "engine/scene/component.h"

namespace quarn {

/// Hangs its active children on an arc through its own origin, each time it is switched on.
class TiledCircleLayOut : public Component {
 public:
  Vector2 toCenter{0, 1};  ///< The way from the origin to the circle's centre.
  float radius = 200;
  float offset = 20;  ///< Twice the distance between neighbours, along the arc.

  void ReLayout() const;
  void OnEnable() override { ReLayout(); }

 private:
  /// From the centre to the child that stands so many places before the middle of the row.
  Vector2 DirectionAt(float places) const;
};

}  // namespace quarn
