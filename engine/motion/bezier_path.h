#pragma once

#include <array>

#include "engine/base/vector.h"

namespace quarn {

class Transform;

/// A cubic Bezier curve in the world, addressed by fractions of its length, so that even steps give an even
/// speed. Fractions are held to 0..1.
class BezierPath {
 public:
  /// It leaves `start` toward `startControl`, and reaches `end` from `endControl`.
  BezierPath(Vector3 start, Vector3 startControl, Vector3 endControl, Vector3 end);

  const std::array<Vector3, 4>& Points() const { return points; }
  float Length() const { return distances.back(); }

  Vector3 PointAt(float fraction) const { return Evaluate(ParameterAt(fraction)); }

  /// Of unit length; zero on a path that is a single point.
  Vector3 DirectionAt(float fraction) const;

  /// Puts the object on the path, facing along it.
  void Place(Transform& target, float fraction) const;

 private:
  static constexpr int kChords = 64;

  Vector3 Evaluate(float t) const;
  float ParameterAt(float fraction) const;

  std::array<Vector3, 4> points;
  std::array<float, kChords + 1> distances{};  ///< From the start, at even steps of the parameter.
};

}  // namespace quarn
