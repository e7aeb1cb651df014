/*
 * Evaluates and measures paths made of straight and quadratic segments. `CalLenth` has to run
 * after the points or the list change, because `BezierGroup` finds its place on the chain from the
 * stored lengths and does not measure by itself.
 */
#include "src/presentation/battle/bezier.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace quarn {
namespace {

template <class Path>
Vector3 DirectionOf(const Path& path, float t) {
  constexpr float kLookAhead = 0.0001f;
  // The direction is taken from two nearby points, which works for a segment and a chain alike.
  return Normalized(path.GetPointAtTime(std::min(t + kLookAhead, 1.0f)) - path.GetPointAtTime(t));
}

}  // namespace

QUARN_DESCRIBE(Bezier) {
  type.Constructor<Vector3, Vector3>();
  type.Constructor<Vector3, Vector3, Vector3>();
  type.StaticField("step", &Bezier::step, ScriptsRead);
  type.Field("p0", &Bezier::p0, Scripts);
  type.Field("p1", &Bezier::p1, Scripts);
  type.Field("p2", &Bezier::p2, Scripts);
  type.Field("length", &Bezier::length, Scripts);
  type.Field("powType", &Bezier::powType, Scripts);
  type.Method("GetPointAtTime", &Bezier::GetPointAtTime);
  type.Method("GetDir", &Bezier::GetDir);
  type.Method("CalLenth", &Bezier::CalLenth);
}

QUARN_DESCRIBE(BezierGroup) {
  type.Constructor<>();
  // The getter returns a copy of the list, though its segments are shared. Writing goes through
  // `SetBeziers`, which keeps the count of held bytes right.
  type.Property(
      "beziers", [](const BezierGroup& self) { return self.beziers; }, &BezierGroup::SetBeziers, Scripts);
  type.Field("length", &BezierGroup::length, Scripts);
  type.Method("AddBezier", &BezierGroup::AddBezier);
  type.Method("CalLenth", &BezierGroup::CalLenth);
  type.Method("GetPointAtTime", &BezierGroup::GetPointAtTime);
  type.Method("GetDir", &BezierGroup::GetDir);
}

Vector3 Bezier::GetPointAtTime(float t) const {
  const float rest = 1 - t;
  if (powType == kStraight) return p0 * rest + p1 * t;
  return p0 * (rest * rest) + p1 * (2 * t * rest) + p2 * (t * t);
}

Vector3 Bezier::GetDir(float t) const {
  return powType == kStraight ? Normalized(p1 - p0) : DirectionOf(*this, t);
}

void Bezier::CalLenth() {
  // One chord is exact for a straight line; for a curve the sum of the chords comes out slightly
  // short.
  const int chords = powType == kStraight ? 1 : step;
  length = 0;
  Vector3 from = p0;
  for (int i = 1; i <= chords; ++i) {
    const Vector3 to = GetPointAtTime(static_cast<float>(i) / static_cast<float>(chords));
    length += Distance(std::exchange(from, to), to);
  }
}

void BezierGroup::SetBeziers(std::vector<std::shared_ptr<Bezier>> segments) {
  beziers = std::move(segments);
  CountHeld();
}

void BezierGroup::AddBezier(std::shared_ptr<Bezier> segment) {
  // A curve is kept even if it ends where it starts, since its control point can still give it
  // length.
  if (segment->powType != Bezier::kStraight || segment->p0 != segment->p1) {
    beziers.push_back(std::move(segment));
    CountHeld();
  }
}

void BezierGroup::CalLenth() {
  length = 0;
  for (const auto& segment : beziers) {
    segment->CalLenth();
    length += segment->length;
  }
}

Vector3 BezierGroup::GetPointAtTime(float t) const {
  const float distance = length * t;
  float start = 0;
  for (const auto& segment : beziers) {
    const float end = start + segment->length;
    // With lengths 3 and 1, `t` = 0.875 is a distance of 3.5, which is halfway along the second
    // segment. Segments without length are passed over, as they would divide by zero.
    if (segment->length != 0 && distance < end)
      return segment->GetPointAtTime((distance - start) / segment->length);
    start = end;
  }
  // Reached when `t` is 1 or more, and also when nothing has been measured yet.
  return beziers.empty() ? Vector3{} : beziers.back()->GetPointAtTime(1);
}

Vector3 BezierGroup::GetDir(float t) const { return DirectionOf(*this, t); }

}  // namespace quarn
