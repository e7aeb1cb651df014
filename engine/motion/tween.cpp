/*
 * Runs timed changes of transforms. The starters capture the present value in a lambda and pass it
 * to `Start`, which creates the tween and adds it to the shared `tweens` list. Once a frame the
 * task walks that list, and each tween adds the frame's delta to its time and applies the eased
 * progress.
 */
#include "engine/motion/tween.h"

#include "engine/base/maths.h"
#include "engine/motion/step_list.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

/// Without this slack, the rounding of the frame deltas would often add a frame.
constexpr float kSlack = 1e-5f;

StepList<Tween> tweens;
const FrameTask kAdvanceTweens(FramePhase::Tweens, &Tween::AdvanceAll);

/// Lands exactly on `to`.
template <class T>
T Between(T from, T to, float progress) {
  // At 1 the interpolation could miss `to` by a rounding error. It is unclamped so that a curve
  // may overshoot the ends.
  return progress == 1 ? to : LerpUnclamped(from, to, progress);
}

}  // namespace

Tween::Tween(Transform& target, float duration, Apply apply)
    : target(&target), apply(std::move(apply)), duration(duration) {}

Tween& Tween::Scale(Transform& target, Vector3 to, float seconds) {
  return Start(target, seconds, [from = target.LocalScale(), to](Transform& scaled, float progress) {
    scaled.SetLocalScale(Between(from, to, progress));
  });
}

Tween& Tween::MoveAnchored(RectTransform& target, int axis, float to, float seconds) {
  return Start(target, seconds,
               [from = target.AnchoredPosition()[axis], to, axis](Transform& moved, float progress) {
                 RectTransform& rect = *moved.AsRect();
                 // Read afresh at each step, so another tween may move the other axis meanwhile.
                 Vector2 position = rect.AnchoredPosition();
                 position[axis] = Between(from, to, progress);
                 rect.SetAnchoredPosition(position);
               });
}

Tween& Tween::MoveAlong(Transform& target, const BezierPath& path, float seconds) {
  // The lambda holds its own copy of the path, so the caller's may go away.
  return Start(target, seconds, [path](Transform& moved, float progress) { path.Place(moved, progress); });
}

Tween& Tween::Start(Transform& target, float seconds, Apply apply) {
  Tween& tween = Create<Tween>(target, seconds, std::move(apply));
  tweens.Add(tween);
  return tween;
}

const std::string& Tween::Name() const {
  static const std::string name = "tween";
  return name;
}

void Tween::AdvanceAll() {
  tweens.StepAll([](Tween& tween) {
    tween.Advance(Time::deltaTime);
    // A finished tween leaves the list by destroying itself, not by this result.
    return true;
  });
}

void Tween::Advance(float seconds) {
  if (!target) return DestroyImmediate(this);
  if (isPaused) return;
  elapsed += seconds;
  // With a duration of 0.5, an elapsed 0.499995 already completes. A duration of 0 never gets as
  // far as the division.
  if (elapsed + kSlack < duration) return apply(*target, ProgressAt(elapsed / duration));

  // Ended first, so that an error in the callback cannot make it complete twice.
  DestroyImmediate(this);
  apply(*target, ProgressAt(1));
  onComplete();
}

float Tween::ProgressAt(float fraction) const {
  // Half the time gives 0.5 * 1.5 = 0.75 of the way, and 1 gives exactly 1.
  return curve ? curve->Evaluate(fraction) : fraction * (2 - fraction);
}

}  // namespace quarn
