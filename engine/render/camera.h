#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// A view of the scene from its object's place, along the forward axis.
class Camera : public Component {
 public:
  float depth = 0;         ///< Cameras draw in rising order of this.
  float fieldOfView = 60;  ///< Vertical, in degrees.

  /// Width divided by height.
  float Aspect() const;
};

}  // namespace quarn
