/*
 * Keeps a curve's keys sorted by time, so that evaluation can find the neighbours of a moment by
 * binary search and blend them with a cubic.
 */
#include "engine/base/animation_curve.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"

namespace quarn {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) { SetKeys(std::move(keys)); }

void AnimationCurve::SetKeys(std::vector<Keyframe> newKeys) {
  for (const Keyframe& key : newKeys) {
    if (!std::isfinite(key.time)) throw Error("the time of a key is not finite");
  }
  // Stable, so keys that share a time keep the order in which they were given.
  std::ranges::stable_sort(newKeys, {}, &Keyframe::time);
  keys = std::move(newKeys);
}

float AnimationCurve::Evaluate(float time) const {
  if (keys.empty()) return 0;
  // The first key later than `time`. Of keys at the same time the last one counts, and `span`
  // below is above 0. A NaN time ends at the last key.
  const auto next = std::ranges::upper_bound(keys, time, {}, &Keyframe::time);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;

  const Keyframe& from = *(next - 1);
  const Keyframe& to = *next;
  // Multiplied by a `t` of 0, an infinite tangent would give NaN.
  if (std::isinf(from.outTangent) || std::isinf(to.inTangent)) return from.value;

  const float span = to.time - from.time;
  const float t = (time - from.time) / span;
  const float u = 1 - t;
  return u * u * ((1 + 2 * t) * from.value + t * span * from.outTangent) +
         t * t * ((1 + 2 * u) * to.value - u * span * to.inTangent);
}

}  // namespace quarn
