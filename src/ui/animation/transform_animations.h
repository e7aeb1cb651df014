#pragma once

#include "engine/base/vector.h"
#include "src/ui/animation/t_tween_animation.h"

// The animations that move their own object's transform. All work on local values.

namespace quarn {

class ScaleAnimation : public TTweenAnimation {
 public:
  Vector3 from{0.5f, 0.5f, 0.5f};
  Vector3 to = kUnitScale;

 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Blends Euler angles as plain numbers, so 0 to 720 is two full turns.
class RotateAnimation : public TTweenAnimation {
 public:
  Vector3 from;
  Vector3 to{180, 180, 180};

 protected:
  void TweenPlayIntervarl(float value) override;
};

class LineAnimation : public TTweenAnimation {
 public:
  /// On an axis at exactly 1 the object stays where it is: every step writes that place into `from` and `to`.
  Vector3 isLockAxes{0, 0, 1};
  Vector3 from;
  Vector3 to;

 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Moves the anchored position of a rect transform; z takes no part.
class RTLineAnimation : public LineAnimation {
 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Moves along a quadratic Bezier curve whose control point is `cross`.
class BezierLineAnimation : public TTweenAnimation {
 public:
  Vector3 from;
  Vector3 cross;
  Vector3 to;

  Vector3 GetPointAtTime(Vector3 p0, Vector3 p1, Vector3 p2, float t) const;

 protected:
  void TweenPlayIntervarl(float value) override;
};

/// Moves along a line while it swings to the left and right of it.
class FantasyLineAnimation : public TTweenAnimation {
 public:
  /// The swing to the left over the eased value, in lengths of the line.
  AnimationCurve fantasyCurve{{{0, 0}, {1, 0}}};
  float fantasyCurveRange = 1;  ///< Scales the swing, from the next `Play`.
  Vector3 isLockAxes{0, 0, 1};  ///< As in `LineAnimation`.
  Vector3 from;
  Vector3 to;
  bool IsLineDirection = false;  ///< Turns the object about z by the slope of `fantasyCurve`.

 protected:
  void TweenLoadFrame() override;
  void TweenPlayIntervarl(float value) override;

 private:
  void TurnWithSlope(float value);

  Vector3 swing;  ///< The offset for a curve value of 1.
};

/// Jumps to random points on a circle around the place where it was played, until it is stopped.
class ShakeAnimation : public TrunkAnimation {
 public:
  float shakeRange = 0;  ///< The radius.
  float shakeRate = 0;   ///< Seconds between jumps.

  void Play() override;

  /// Puts the object back.
  void Stop() override;

 protected:
  void OnUpdate(float deltaTime) override;

 private:
  float sinceJump = 0;
  Vector3 restPosition;
};

}  // namespace quarn
