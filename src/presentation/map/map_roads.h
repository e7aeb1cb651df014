#pragma once

#include "engine/base/animation_curve.h"
#include "src/ui/core/t_raw_image.h"
#include "src/ui/window/mediator.h"

namespace quarn {

/// What the two kinds of road are given. Points are in the graphic's local x-y plane. After changing any of
/// it, call `SetVerticesDirty`. A road whose length is not finite draws nothing.
class MapRoad : public TRawImage {
 public:
  Vector3 p1;
  Vector3 p2;
  Vector3 p3;
  Vector3 p4;
  float widthStart = 20;
  AnimationCurve widthCurve{{{0, 1}, {1, 1}}};  ///< A factor on the width, along the curve.
  float smoothDelta = 0.1f;                     ///< The curve parameter's step between cross-sections.
  float gapDelta = 1000;                        ///< The distance in which the texture repeats.

 protected:
  MapRoad() = default;
};

/// A textured strip, `widthStart` wide, along the cubic Bezier curve of the four points.
class MapRoadBezier : public MapRoad {
 private:
  void OnPopulateMesh(VertexStream& stream) override;

  Vector3 Step(float t) const;

  /// Two points for each cross-section.
  void BuildBezierMesh(std::vector<Vector3>& points) const;
};

/// A straight road from `p1` to `p2`, twice `widthStart` wide. The other settings take no part.
class TreaPaviSceneRoad : public MapRoad {
 public:
  static constexpr int kDashed = 2;

  int type = 1;  ///< `kDashed`, or else solid. Templates call it "roadType", since "type" names the class.

 private:
  void OnPopulateMesh(VertexStream& stream) override;

  void BuildSolidLine(VertexStream& stream, Vector3 start, Vector3 end) const;
  void BuildDottedLineMesh(VertexStream& stream) const;
};

/// A window unit that adds nothing.
class IslandRoad : public Mediator {};

}  // namespace quarn
