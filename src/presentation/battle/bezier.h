#pragma once

#include <memory>
#include <vector>

#include "engine/base/vector.h"
#include "engine/reflect/held_bytes.h"
#include "engine/reflect/object.h"

namespace quarn {

/// One segment of a unit's path, straight or quadratic. Its parameter is not held to 0..1.
class Bezier : public Shared {
 public:
  static constexpr int step = 100;  ///< The chords by which a curve is measured.
  static constexpr int kStraight = 2;
  static constexpr int kQuadratic = 3;

  Vector3 p0;
  Vector3 p1;  ///< The end of a straight segment; else the control point.
  Vector3 p2;
  float length = 0;  ///< Set by `CalLenth`.
  int powType;       ///< Anything but `kStraight` is quadratic.

  Bezier(Vector3 start, Vector3 end) : p0(start), p1(end), powType(kStraight) {}
  Bezier(Vector3 start, Vector3 control, Vector3 end)
      : p0(start), p1(control), p2(end), powType(kQuadratic) {}

  Vector3 GetPointAtTime(float t) const;

  /// Of unit length; zero at the end of a curve.
  Vector3 GetDir(float t) const;
  void CalLenth();
};

/// A chain of segments, addressed by fractions of its length. An empty one gives the zero vector. Counts its
/// list as held.
class BezierGroup : public Shared {
 public:
  std::vector<std::shared_ptr<Bezier>> beziers;  ///< Counted as `SetBeziers` and `AddBezier` leave it.
  float length = 0;                              ///< Set by `CalLenth`.

  void SetBeziers(std::vector<std::shared_ptr<Bezier>> segments);

  /// A straight segment without length is dropped.
  void AddBezier(std::shared_ptr<Bezier> segment);
  void CalLenth();
  Vector3 GetPointAtTime(float t) const;
  Vector3 GetDir(float t) const;

 private:
  void CountHeld() { held.Set(beziers.capacity() * sizeof(beziers[0])); }

  HeldBytes held;
};

}  // namespace quarn
