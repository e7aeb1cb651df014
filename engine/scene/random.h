#pragma once

#include <cstdint>

namespace quarn {

/// The engine's one source of chance, on the main thread. A seed gives the same draws on every machine.
struct Random {
  static void Seed(uint32_t seed);

  /// Uniform, with both ends included.
  static float Range(float from, float to);

  /// Uniform, from `from` up to but without `to`; `from` when there is nothing between them.
  static int Range(int from, int to);
};

}  // namespace quarn
