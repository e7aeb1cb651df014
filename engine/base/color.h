/*
 * Holds colours as floats for arithmetic and as bytes for storage, and converts both ways. The
 * operators work channel by channel, alpha included, and do not clamp, so sums may leave 0..1
 * until the conversion to bytes brings them back.
 */
#pragma once

#include <cstdint>

#include "engine/base/maths.h"

namespace quarn {

/// Channels from 0 to 1; alpha is not premultiplied.
struct Color {
  float r = 0;
  float g = 0;
  float b = 0;
  float a = 1;

  bool operator==(const Color&) const = default;
};

inline constexpr Color kWhite{1, 1, 1, 1};
inline constexpr Color kBlack{0, 0, 0, 1};
inline constexpr Color kClear{0, 0, 0, 0};

constexpr Color operator+(Color p, Color q) { return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a}; }
constexpr Color operator-(Color p, Color q) { return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a}; }
constexpr Color operator*(Color p, Color q) { return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a}; }
// Together with + and -, this lets `Lerp` and `LerpUnclamped` blend colours.
constexpr Color operator*(Color c, float s) { return {c.r * s, c.g * s, c.b * s, c.a * s}; }

/// A colour as vertices and pixels hold it.
struct Color32 {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;
  uint8_t a = 255;

  bool operator==(const Color32&) const = default;
};

constexpr Color32 ToColor32(Color c) {
  constexpr auto toByte = [](float channel) {
    // Adding 0.5 before the cut rounds to the nearest byte: 0.5 gives 127.5 + 0.5 = 128, and 1
    // gives 255.5, cut to 255. NaN becomes 0.
    return static_cast<uint8_t>(ToInt(Clamp01(channel) * 255 + 0.5f));
  };
  return {toByte(c.r), toByte(c.g), toByte(c.b), toByte(c.a)};
}

constexpr Color ToColor(Color32 c) { return {c.r / 255.0f, c.g / 255.0f, c.b / 255.0f, c.a / 255.0f}; }

}  // namespace quarn
