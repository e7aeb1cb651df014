/*
 * Converts rotations between quaternions, Euler angles, an axis with an angle, and a direction to
 * look in. glm does the products and the conversion from a matrix; the helpers below translate its
 * types and argument order.
 */
#include "engine/base/quaternion.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/base/maths.h"

namespace quarn {
namespace {

glm::vec3 ToGlm(Vector3 v) { return {v.x, v.y, v.z}; }
// glm's constructor takes w first, while `Quaternion` stores it last.
glm::quat ToGlm(Quaternion q) { return {q.w, q.x, q.y, q.z}; }
Quaternion FromGlm(const glm::quat& q) { return {q.x, q.y, q.z, q.w}; }

float ToPositiveDegrees(float radians) {
  // Rounding noise just below zero must not come out as 359.9999.
  constexpr float kNoise = 1e-6f;
  return std::abs(radians) < kNoise ? 0 : Repeat(Degrees(radians), 360);
}

}  // namespace

Quaternion Quaternion::Euler(Vector3 angles) {
  // The rightmost factor acts first: z, then x, then y.
  return AngleAxis(angles.y, kUp) * AngleAxis(angles.x, kRight) * AngleAxis(angles.z, kForward);
}

Quaternion Quaternion::AngleAxis(float angle, Vector3 axis) {
  axis = Normalized(axis);
  if (angle == 0 || axis == Vector3{}) return {};
  return FromGlm(glm::angleAxis(Radians(angle), ToGlm(axis)));
}

Quaternion Quaternion::LookRotation(Vector3 forward, Vector3 up) {
  forward = Normalized(forward);
  if (forward == Vector3{}) return {};
  Vector3 right = Normalized(Cross(up, forward));
  // `up` is zero or parallel to `forward`, so another right axis is chosen. Looking along (0, 1,
  // 0), `forward.x` is 0 and the result is `kRight`; a direction nearer the x axis cannot be
  // vertical, so its cross product with `kUp` is not zero.
  if (right == Vector3{})
    right = std::abs(forward.x) < 0.5f ? Normalized(kRight - forward * forward.x)
                                       : Normalized(Cross(kUp, forward));
  return FromGlm(glm::quat_cast(glm::mat3(ToGlm(right), ToGlm(Cross(forward, right)), ToGlm(forward))));
}

Vector3 Quaternion::EulerAngles() const {
  const Vector3 right = *this * kRight;
  const Vector3 up = *this * kUp;
  const Vector3 forward = *this * kForward;
  const float level = std::hypot(forward.x, forward.z);
  const float pitch = std::atan2(-forward.y, level);

  // Looking straight up or down, yaw and roll are one turn; it is all given to the yaw.
  constexpr float kVertical = 1e-4f;
  // Here `forward.x` and `forward.z` are close to 0 and would give a yaw of mere noise, so it is
  // taken from the right axis.
  if (level < kVertical)
    return {ToPositiveDegrees(pitch), ToPositiveDegrees(std::atan2(-right.z, right.x)), 0};
  return {ToPositiveDegrees(pitch), ToPositiveDegrees(std::atan2(forward.x, forward.z)),
          ToPositiveDegrees(std::atan2(right.y, up.y))};
}

Quaternion operator*(Quaternion second, Quaternion first) { return FromGlm(ToGlm(second) * ToGlm(first)); }

}  // namespace quarn
