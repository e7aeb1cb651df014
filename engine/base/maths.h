#pragma once

#include <cmath>
#include <cstdint>

namespace quarn {

inline constexpr float kPi = 3.14159265358979f;

constexpr float Radians(float degrees) { return degrees * (kPi / 180); }
constexpr float Degrees(float radians) { return radians * (180 / kPi); }

/// Unlike `std::clamp`, defined for crossed bounds (`low` wins) and for NaN (which gives `low`).
template <class T>
constexpr T Clamp(T value, T low, T high) {
  if (value > high) value = high;
  return value > low ? value : low;
}

constexpr float Clamp01(float value) { return Clamp(value, 0.0f, 1.0f); }

/// Works for numbers, vectors and colours.
template <class T>
constexpr T LerpUnclamped(const T& from, const T& to, float t) {
  return from + (to - from) * t;
}

/// `t` is held to 0..1.
template <class T>
constexpr T Lerp(const T& from, const T& to, float t) {
  return LerpUnclamped(from, to, Clamp01(t));
}

/// `value` wrapped into 0..length, negative values too.
inline float Repeat(float value, float length) {
  const float wrapped = Clamp(value - std::floor(value / length) * length, 0.0f, length);
  return wrapped < length ? wrapped : 0;
}

/// Truncates toward zero. Unlike a cast, it saturates at the limits and gives 0 for NaN.
constexpr int ToInt(double value) {
  if (value >= INT32_MAX) return INT32_MAX;
  if (value <= INT32_MIN) return INT32_MIN;
  return value > INT32_MIN ? static_cast<int>(value) : 0;
}

inline int FloorToInt(double value) { return ToInt(std::floor(value)); }
inline int CeilToInt(double value) { return ToInt(std::ceil(value)); }

/// Halves go to the even neighbour.
inline int RoundToInt(double value) { return ToInt(std::nearbyint(value)); }

/// 32-bit arithmetic that wraps on overflow.
constexpr int WrappingAdd(int a, int b) { return static_cast<int>(int64_t{a} + b); }
constexpr int WrappingSubtract(int a, int b) { return static_cast<int>(int64_t{a} - b); }
constexpr int WrappingMultiply(int a, int b) { return static_cast<int>(int64_t{a} * b); }

}  // namespace quarn
