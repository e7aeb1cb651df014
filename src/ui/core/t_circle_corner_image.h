#pragma once

#include "src/ui/core/t_image.h"

namespace quarn {

/// Draws its sprite as a rectangle with rounded corners.
class TCircleCornerImage : public TImage {
 public:
  /// Points on the arcs for each radian; more than 100 count as 100.
  unsigned SmoothDelta() const { return smoothDelta; }
  void SetSmoothDelta(unsigned value) { ChangeMeshInput(smoothDelta, value); }

  float Radius() const { return radius; }
  void SetRadius(float value) { ChangeMeshInput(radius, value); }

 protected:
  void OnPopulateMesh(VertexStream& stream) override;

 private:
  unsigned smoothDelta = 4;
  float radius = 20;
};

}  // namespace quarn
