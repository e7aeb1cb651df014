#pragma once

#include "engine/base/vector.h"

namespace quarn {

/// A rotation; the default is none. Angles are degrees, and Euler angles are applied z, then x, then y.
struct Quaternion {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 1;

  static Quaternion Euler(Vector3 angles);
  static Quaternion AngleAxis(float angle, Vector3 axis);

  /// Turns the forward axis to `forward`, keeping the up axis as near `up` as it can. None for a zero vector.
  static Quaternion LookRotation(Vector3 forward, Vector3 up = kUp);

  /// Each from 0 up to 360.
  Vector3 EulerAngles() const;

  constexpr Quaternion Inverse() const { return {-x, -y, -z, w}; }

  bool operator==(const Quaternion&) const = default;
};

/// The rotation `second` after the rotation `first`.
Quaternion operator*(Quaternion second, Quaternion first);

constexpr Vector3 operator*(Quaternion rotation, Vector3 v) {
  const Vector3 axis{rotation.x, rotation.y, rotation.z};
  const Vector3 turn = Cross(axis, v) * 2;
  return v + turn * rotation.w + Cross(axis, turn);
}

}  // namespace quarn
