#pragma once

#include <optional>

#include "engine/base/animation_curve.h"
#include "src/ui/animation/frame_animation.h"

namespace quarn {

/// An animation whose cursor counts seconds over a delay and then a duration. A subclass drives a property
/// with the eased value in `TweenPlayIntervarl`. The interval callback comes in every step.
class TTweenAnimation : public FrameAnimation {
 public:
  enum class TweenPlayType { Normal, PingPong };

  /// Eases out by default, as 1.7t - 0.7t^2. Without one the run is even.
  std::optional<AnimationCurve> animationCurve = AnimationCurve({{0, 0, 0, 1.7f}, {1, 1, 0.3f, 0}});
  float delay = 0;     ///< At the start of every run, in either direction.
  float duration = 1;  ///< At 0 a run shows its end value.
  TweenPlayType tweenType = TweenPlayType::Normal;
  float startValue = -1;  ///< From 0 up: switching on puts the cursor there and shows the curve there.

  using FrameAnimation::Play;

  /// Restarts with the present timing: forwards from `frame` seconds, backwards always from the end.
  void Play(float frame) override;

  void OnEnable() override;
  void OnDestroy() override;

 protected:
  /// At every `Play`.
  virtual void TweenLoadFrame();

  /// `value` runs from 0 to 1, and beyond when the curve overshoots.
  virtual void TweenPlayIntervarl(float /*value*/) {}

  void PlayIntervarl() override;
  void OnUpdate(float deltaTime) override;

  /// The blend for a tween's value: unclamped, and exact at both ends.
  template <class T>
  static T Blend(const T& from, const T& to, float value) {
    return from * (1 - value) + to * value;
  }

  bool mClock = false;  ///< The present run goes forwards.

 private:
  void ShowCurveAt(float time);

  /// Turns round or wraps; false when the animation is over instead.
  bool ContinueAfterRun();

  bool isPingPong = false;  ///< The one turn of a ping-pong has been taken.
};

}  // namespace quarn
