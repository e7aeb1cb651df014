#pragma once

#include <array>

#include "engine/base/quaternion.h"
#include "engine/base/vector.h"

namespace quarn {

/// A 4 x 4 matrix for column vectors, stored by columns as shaders take it; the default is the identity.
struct Matrix4 {
  std::array<Vector4, 4> columns{{{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}}};

  /// Scales, then rotates, then moves.
  static Matrix4 Compose(Vector3 position, Quaternion rotation, Vector3 scale);

  /// The zero matrix when there is no inverse, as under a scale of 0.
  Matrix4 Inverse() const;

  constexpr Vector4 operator*(Vector4 v) const {
    return columns[0] * v.x + columns[1] * v.y + columns[2] * v.z + columns[3] * v.w;
  }

  constexpr Matrix4 operator*(const Matrix4& first) const {
    const auto& c = first.columns;
    return {{*this * c[0], *this * c[1], *this * c[2], *this * c[3]}};
  }

  /// Ignores the move.
  constexpr Vector3 MultiplyVector(Vector3 v) const {
    const Vector4 result = columns[0] * v.x + columns[1] * v.y + columns[2] * v.z;
    return {result.x, result.y, result.z};
  }

  /// For matrices without perspective.
  constexpr Vector3 MultiplyPoint(Vector3 p) const { return MultiplyVector(p) + Translation(); }

  constexpr Vector3 Translation() const { return {columns[3].x, columns[3].y, columns[3].z}; }

  bool operator==(const Matrix4&) const = default;
};

}  // namespace quarn
