#pragma once

#include <vector>

namespace quarn {

/// A point of a curve, with the slopes at which the curve arrives and leaves.
struct Keyframe {
  float time = 0;
  float value = 0;
  float inTangent = 0;
  float outTangent = 0;

  bool operator==(const Keyframe&) const = default;
};

/// A value over time: a cubic Hermite between neighbouring keys, held at the end keys' values outside them.
class AnimationCurve {
 public:
  AnimationCurve() = default;
  explicit AnimationCurve(std::vector<Keyframe> keys);

  /// In order of time.
  const std::vector<Keyframe>& Keys() const { return keys; }

  /// Takes the keys in any order; a time that is not finite is an error.
  void SetKeys(std::vector<Keyframe> newKeys);

  /// 0 for a curve without keys. An infinite tangent makes a step.
  float Evaluate(float time) const;

  bool operator==(const AnimationCurve&) const = default;

 private:
  std::vector<Keyframe> keys;
};

}  // namespace quarn
