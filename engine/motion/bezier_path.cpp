/*
 * Measures a cubic curve once, as a row of straight chords, and then finds points and directions
 * on it by fractions of that length. ParameterAt looks a distance up in the table of chord ends,
 * and Evaluate or the derivative works from the parameter it gives. The length is the sum of the
 * chords, so a little short where the curve bends.
 */
#include "engine/motion/bezier_path.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/scene/transform.h"

namespace quarn {

BezierPath::BezierPath(Vector3 start, Vector3 startControl, Vector3 endControl, Vector3 end)
    : points{start, startControl, endControl, end} {
  Vector3 previous = start;
  for (int i = 1; i <= kChords; ++i) {
    const Vector3 point = Evaluate(static_cast<float>(i) / kChords);
    distances[i] = distances[i - 1] + Distance(previous, point);
    previous = point;
  }
}

Vector3 BezierPath::DirectionAt(float fraction) const {
  // Just inside the ends, where the curve stands still if a control point lies on its end.
  constexpr float kMargin = 1e-3f;
  const float t = Clamp(ParameterAt(fraction), kMargin, 1 - kMargin);
  const float u = 1 - t;
  const auto& [a, b, c, d] = points;
  // The derivative without its factor of 3, which normalizing would take out anyway.
  return Normalized((b - a) * (u * u) + (c - b) * (2 * u * t) + (d - c) * (t * t));
}

void BezierPath::Place(Transform& target, float fraction) const {
  const Vector3 direction = DirectionAt(fraction);
  // A path that is a single point gives no direction, and the target keeps its rotation.
  if (direction != Vector3{}) target.SetRotation(Quaternion::LookRotation(direction));
  target.SetPosition(PointAt(fraction));
}

Vector3 BezierPath::Evaluate(float t) const {
  const float u = 1 - t;
  const auto& [a, b, c, d] = points;
  return a * (u * u * u) + b * (3 * u * u * t) + c * (3 * u * t * t) + d * (t * t * t);
}

float BezierPath::ParameterAt(float fraction) const {
  const float distance = Clamp01(fraction) * Length();
  // Also takes a length of 0. Past this line the distance is at least the first entry, 0, and
  // below the last, so the search finds a chord that has a length.
  if (!(distance < Length())) return 1;
  const auto chordEnd = std::ranges::upper_bound(distances, distance);
  const auto chordStart = chordEnd - 1;
  const float intoChord = (distance - *chordStart) / (*chordEnd - *chordStart);
  // With 4.9 at index 20 and 5.1 at index 21, a distance of 5 gives 20.5 / 64 = 0.32.
  return (static_cast<float>(chordStart - distances.begin()) + intoChord) / kChords;
}

}  // namespace quarn
