/*
 * Builds transforms from their parts and inverts them through glm, whose matrices share the column
 * layout of `Matrix4`, so the bits carry over unchanged.
 */
#include "engine/base/matrix.h"

#include <glm/mat4x4.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <bit>

namespace quarn {

Matrix4 Matrix4::Compose(Vector3 position, Quaternion rotation, Vector3 scale) {
  const auto column = [](Vector3 v, float w) { return Vector4{v.x, v.y, v.z, w}; };
  // Each of the first three columns is where an axis lands; their w of 0 keeps the move out of
  // directions.
  return {{column(rotation * kRight * scale.x, 0), column(rotation * kUp * scale.y, 0),
           column(rotation * kForward * scale.z, 0), column(position, 1)}};
}

Matrix4 Matrix4::Inverse() const {
  const auto inverse = std::bit_cast<Matrix4>(glm::inverse(std::bit_cast<glm::mat4>(*this)));
  // A determinant of 0 makes the division give infinities or NaN.
  if (std::ranges::all_of(inverse.columns, IsFinite<Vector4>)) return inverse;
  return {{Vector4{}, Vector4{}, Vector4{}, Vector4{}}};
}

}  // namespace quarn
