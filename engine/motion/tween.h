#pragma once

#include <optional>
#include <string>

#include "engine/base/animation_curve.h"
#include "engine/motion/bezier_path.h"
#include "engine/reflect/callback.h"
#include "engine/reflect/ref.h"

namespace quarn {

class RectTransform;
class Transform;

/// A change of a transform over some seconds of game time, which code starts and may then forget.
///
/// It runs whether or not its object is switched on, and ends by itself: when it completes, or silently with
/// its object. So a `Ref<Tween>` is empty once it is over, and `DestroyImmediate` cancels it. Of two tweens
/// of the same value, the younger one shows.
class Tween final : public Object {
 public:
  /// Shows a progress, from 0 to 1, on the target.
  using Apply = Callback<void(Transform& target, float progress)>;

  std::optional<AnimationCurve> curve;  ///< The progress over the time, both 0..1. Without one it eases out.
  Callback<void()> onComplete;

  /// From the present local scale.
  static Tween& Scale(Transform& target, Vector3 to, float seconds);

  /// Moves the anchored x (axis 0) or y (axis 1) from its present value, and leaves the other alone.
  static Tween& MoveAnchored(RectTransform& target, int axis, float to, float seconds);

  /// Moves the object along the whole path, facing along it.
  static Tween& MoveAlong(Transform& target, const BezierPath& path, float seconds);

  /// Without a positive time it completes in its first step.
  static Tween& Start(Transform& target, float seconds, Apply apply);

  void Pause() { isPaused = true; }
  void Resume() { isPaused = false; }

  const std::string& Name() const override;

  /// For the frame loop.
  static void AdvanceAll();

 private:
  template <class T, class... Args>
  friend T& Create(Args&&... args);

  Tween(Transform& target, float duration, Apply apply);

  void Advance(float seconds);
  float ProgressAt(float fraction) const;

  Ref<Transform> target;
  Apply apply;
  float duration;
  float elapsed = 0;
  bool isPaused = false;
};

}  // namespace quarn
