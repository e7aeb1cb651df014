/*
 * Turns animation values into the local scale, rotation or position of the object. The tweens
 * blend between `from` and `to` without clamping, so an overshooting curve carries them past the
 * end. The line tweens first pin their locked axes to the present position, and
 * `FantasyLineAnimation` adds a sideways offset prepared at `Play`. `ShakeAnimation` has no
 * cursor; it counts time itself and jumps around a remembered position.
 */
#include "src/ui/animation/transform_animations.h"

#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

/// Pins the ends of a line to `present` on the locked axes.
void LockAxes(Vector3 locks, Vector3 present, Vector3& from, Vector3& to) {
  for (int axis = 0; axis < 3; ++axis) {
    // With both ends equal, the blend stays put at every value: a present z of 5 gives 5
    // throughout. Only exactly 1 locks, so 0.9 leaves the axis free.
    if (locks[axis] == 1) from[axis] = to[axis] = present[axis];
  }
}

}  // namespace

QUARN_DESCRIBE(ScaleAnimation, TTweenAnimation) {
  type.Field("from", &ScaleAnimation::from, Authored | Scripts);
  type.Field("to", &ScaleAnimation::to, Authored | Scripts);
}

// From 0.5 to 1, an eased value of 1.1 gives a scale of 1.05.
void ScaleAnimation::TweenPlayIntervarl(float value) { GetTransform().SetLocalScale(Blend(from, to, value)); }

QUARN_DESCRIBE(RotateAnimation, TTweenAnimation) {
  type.Field("from", &RotateAnimation::from, Authored | Scripts);
  type.Field("to", &RotateAnimation::to, Authored | Scripts);
}

void RotateAnimation::TweenPlayIntervarl(float value) {
  GetTransform().SetLocalEulerAngles(Blend(from, to, value));
}

QUARN_DESCRIBE(LineAnimation, TTweenAnimation) {
  type.Field("isLockAxes", &LineAnimation::isLockAxes, Authored | Scripts);
  type.Field("from", &LineAnimation::from, Authored | Scripts);
  type.Field("to", &LineAnimation::to, Authored | Scripts);
}

void LineAnimation::TweenPlayIntervarl(float value) {
  // Read anew at each step, so the object can still be moved along a locked axis by other code.
  // The authored ends on that axis are overwritten and do not come back when it is unlocked.
  LockAxes(isLockAxes, GetTransform().LocalPosition(), from, to);
  GetTransform().SetLocalPosition(Blend(from, to, value));
}

QUARN_DESCRIBE(RTLineAnimation, LineAnimation) {}

void RTLineAnimation::TweenPlayIntervarl(float value) {
  RectTransform& rect = GetRectTransform();
  // An anchored position has no z, so that lock is forced to 0 and the z of `from` and `to` is
  // left alone.
  LockAxes({isLockAxes.x, isLockAxes.y, 0}, ToVector3(rect.AnchoredPosition()), from, to);
  rect.SetAnchoredPosition(ToVector2(Blend(from, to, value)));
}

QUARN_DESCRIBE(BezierLineAnimation, TTweenAnimation) {
  type.Field("from", &BezierLineAnimation::from, Authored | Scripts);
  type.Field("cross", &BezierLineAnimation::cross, Authored | Scripts);
  type.Field("to", &BezierLineAnimation::to, Authored | Scripts);
  type.Method("GetPointAtTime", &BezierLineAnimation::GetPointAtTime);
}

Vector3 BezierLineAnimation::GetPointAtTime(Vector3 p0, Vector3 p1, Vector3 p2, float t) const {
  // Blends along both legs, then between the two results. For 0, 10 and 0 at 0.5 the legs give 5
  // and 5, so the curve reaches 5 and not the control point.
  return Blend(Blend(p0, p1, t), Blend(p1, p2, t), t);
}

void BezierLineAnimation::TweenPlayIntervarl(float value) {
  GetTransform().SetLocalPosition(GetPointAtTime(from, cross, to, value));
}

QUARN_DESCRIBE(FantasyLineAnimation, TTweenAnimation) {
  type.Field("fantasyCurve", &FantasyLineAnimation::fantasyCurve, Authored | Scripts);
  type.Field("fantasyCurveRange", &FantasyLineAnimation::fantasyCurveRange, Authored | Scripts);
  type.Field("isLockAxes", &FantasyLineAnimation::isLockAxes, Authored | Scripts);
  type.Field("from", &FantasyLineAnimation::from, Authored | Scripts);
  type.Field("to", &FantasyLineAnimation::to, Authored | Scripts);
  type.Field("IsLineDirection", &FantasyLineAnimation::IsLineDirection, Authored | Scripts);
}

void FantasyLineAnimation::TweenLoadFrame() {
  TTweenAnimation::TweenLoadFrame();
  const float heading = std::atan2(to.y - from.y, to.x - from.x);
  // This is the line's direction in the xy plane turned a quarter to the left, scaled by its
  // length. From (0, 0) to (10, 0) with a range of 1 it is (0, 10, 0). Changing the ends during a
  // run moves the line but not this offset.
  swing = Vector3{-std::sin(heading), std::cos(heading), 0} * (Distance(from, to) * fantasyCurveRange);
}

void FantasyLineAnimation::TweenPlayIntervarl(float value) {
  LockAxes(isLockAxes, GetTransform().LocalPosition(), from, to);
  GetTransform().SetLocalPosition(Blend(from, to, value) + swing * fantasyCurve.Evaluate(value));
  if (IsLineDirection) TurnWithSlope(value);
}

void FantasyLineAnimation::TurnWithSlope(float value) {
  const float step = Time::deltaTime;
  // When game time stands still there is no step to measure the slope over, and the division below
  // would be 0 / 0.
  if (step == 0) return;
  // The frame time serves as a small distance along the curve: a rise of 0.1 over a step of 0.1 is
  // 45 degrees, or -135 on a backward run.
  const float rise = fantasyCurve.Evaluate(value + step) - fantasyCurve.Evaluate(value);
  const float angle = Degrees(std::atan(rise / step));
  GetTransform().SetLocalEulerAngles({0, 0, mClock ? angle : angle - 180});
}

QUARN_DESCRIBE(ShakeAnimation, TrunkAnimation) {
  type.Field("shakeRange", &ShakeAnimation::shakeRange, Authored | Scripts);
  type.Field("shakeRate", &ShakeAnimation::shakeRate, Authored | Scripts);
}

void ShakeAnimation::Play() {
  isPlaying = true;
  // The first jump comes only after a full `shakeRate`.
  sinceJump = 0;
  restPosition = GetTransform().LocalPosition();
}

void ShakeAnimation::Stop() {
  // Only a playing shake puts the object back; otherwise a second `Stop` would pull it to an
  // outdated place.
  if (std::exchange(isPlaying, false)) GetTransform().SetLocalPosition(restPosition);
}

void ShakeAnimation::OnUpdate(float deltaTime) {
  if (!isPlaying) return;
  sinceJump += deltaTime;
  if (sinceJump < shakeRate) return;
  // The remainder is dropped, so a step makes one jump at most: a rate of 0.1 and a step of 0.25
  // give one. A rate of 0 jumps at every step.
  sinceJump = 0;
  const float angle = Random::Range(0.0f, 2 * kPi);
  // Offset from the rest position and not from the last jump, so the object does not wander off.
  GetTransform().SetLocalPosition(restPosition + Vector3{std::sin(angle), std::cos(angle), 0} * shakeRange);
}

}  // namespace quarn
