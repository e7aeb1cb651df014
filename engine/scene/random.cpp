#include "engine/scene/random.h"

#include <random>

namespace quarn {
namespace {

// The standard fixes this generator's output, but not that of its distributions.
std::mt19937 generator;

}  // namespace

void Random::Seed(uint32_t seed) { generator.seed(seed); }

float Random::Range(float from, float to) {
  const double fraction = static_cast<double>(generator()) / std::mt19937::max();
  return static_cast<float>(from + (double{to} - from) * fraction);
}

int Random::Range(int from, int to) {
  if (to <= from) return from;
  const auto span = static_cast<uint64_t>(int64_t{to} - from);
  return static_cast<int>(from + static_cast<int64_t>((generator() * span) >> 32));
}

}  // namespace quarn
