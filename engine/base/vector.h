/*
 * Provides float vectors of two, three and four components, with their arithmetic and a ray built
 * on them. Addition, scaling by a number and `Dot` are written out for each type; the templates
 * below derive negation, subtraction, the compound operators, length and distance from those. A
 * new vector type would therefore need these basic overloads and a place in `AnyVector`.
 */
#pragma once

#include <cmath>
#include <concepts>

// The world is left-handed: x right, y up, z forward. Screen y counts from the bottom.

namespace quarn {

struct Vector2 {
  float x = 0;
  float y = 0;

  /// Axis 0 is x, any other y.
  constexpr float& operator[](int axis) { return axis == 0 ? x : y; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : y; }
  // Compares exactly, without a tolerance; a vector that holds a NaN is not equal even to itself.
  bool operator==(const Vector2&) const = default;
};

struct Vector3 {
  float x = 0;
  float y = 0;
  float z = 0;

  // Axis 0 is x and 1 is y; any other number, negative ones included, gives z, so a wrong axis
  // goes unnoticed.
  constexpr float& operator[](int axis) { return axis == 0 ? x : axis == 1 ? y : z; }
  constexpr float operator[](int axis) const { return axis == 0 ? x : axis == 1 ? y : z; }
  bool operator==(const Vector3&) const = default;
};

struct Vector4 {
  float x = 0;
  float y = 0;
  float z = 0;
  float w = 0;

  bool operator==(const Vector4&) const = default;
};

inline constexpr Vector3 kRight{1, 0, 0};
inline constexpr Vector3 kUp{0, 1, 0};
inline constexpr Vector3 kForward{0, 0, 1};
inline constexpr Vector3 kUnitScale{1, 1, 1};

constexpr Vector2 ToVector2(Vector3 v) { return {v.x, v.y}; }
constexpr Vector3 ToVector3(Vector2 v, float z = 0) { return {v.x, v.y, z}; }

constexpr Vector2 operator+(Vector2 a, Vector2 b) { return {a.x + b.x, a.y + b.y}; }
constexpr Vector3 operator+(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
constexpr Vector4 operator+(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

constexpr Vector2 operator*(Vector2 v, float s) { return {v.x * s, v.y * s}; }
constexpr Vector3 operator*(Vector3 v, float s) { return {v.x * s, v.y * s, v.z * s}; }
constexpr Vector4 operator*(Vector4 v, float s) { return {v.x * s, v.y * s, v.z * s, v.w * s}; }

// The divisor is not checked; callers that may have a zero must test for it first, as `Normalized`
// does.
constexpr Vector2 operator/(Vector2 v, float s) { return {v.x / s, v.y / s}; }
constexpr Vector3 operator/(Vector3 v, float s) { return {v.x / s, v.y / s, v.z / s}; }
constexpr Vector4 operator/(Vector4 v, float s) { return {v.x / s, v.y / s, v.z / s, v.w / s}; }

/// The product axis by axis.
constexpr Vector2 Scale(Vector2 a, Vector2 b) { return {a.x * b.x, a.y * b.y}; }
constexpr Vector3 Scale(Vector3 a, Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }

constexpr float Dot(Vector2 a, Vector2 b) { return a.x * b.x + a.y * b.y; }
constexpr float Dot(Vector3 a, Vector3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
constexpr float Dot(Vector4 a, Vector4 b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }

// The order of the arguments sets the sign: `Cross(kRight, kUp)` is `kForward`, and swapping them
// gives its opposite.
constexpr Vector3 Cross(Vector3 a, Vector3 b) {
  return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

template <class V>
concept AnyVector = std::same_as<V, Vector2> || std::same_as<V, Vector3> || std::same_as<V, Vector4>;

template <AnyVector V>
constexpr V operator-(V v) {
  // Adding to the zero vector turns a component of -0 into +0, so negating a zero vector gives
  // plain zeros.
  return V{} + v * -1.0f;
}

template <AnyVector V>
constexpr V operator-(V a, V b) {
  return a + b * -1.0f;
}

template <AnyVector V>
constexpr V operator*(float s, V v) {
  return v * s;
}

template <AnyVector V>
constexpr V& operator+=(V& a, V b) {
  return a = a + b;
}

template <AnyVector V>
constexpr V& operator-=(V& a, V b) {
  return a = a - b;
}

template <AnyVector V>
constexpr V& operator*=(V& v, float s) {
  return v = v * s;
}

template <AnyVector V>
float Length(V v) {
  // The squares are summed as floats, so a component beyond about 1.8e19 makes the length infinite
  // though the vector is finite.
  return std::sqrt(Dot(v, v));
}

template <AnyVector V>
float Distance(V a, V b) {
  return Length(a - b);
}

/// False when any axis is infinite or NaN.
template <AnyVector V>
bool IsFinite(V v) {
  // A finite number times zero is zero, while infinity or NaN times zero is NaN, which the sum
  // carries through. Large finite components pass, since nothing is squared.
  return std::isfinite(Dot(v, V{}));
}

/// The zero vector for one too short to have a direction.
template <AnyVector V>
V Normalized(V v) {
  const float length = Length(v);
  // (3, 4) has length 5 and becomes (0.6, 0.8). A NaN length fails the comparison and gives the
  // zero vector too.
  return length > 1e-5f ? v / length : V{};
}

/// A half-line.
struct Ray {
  Vector3 origin;
  Vector3 direction = kForward;  ///< Of unit length.

  // `distance` is in world units only while `direction` has length one; a negative one gives a
  // point behind the origin.
  constexpr Vector3 PointAt(float distance) const { return origin + direction * distance; }
};

}  // namespace quarn
