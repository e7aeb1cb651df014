/*
 * Runs the inherited cursor in seconds and turns it into an eased value for `TweenPlayIntervarl`.
 * `Play` takes over the timing and direction through `TweenLoadFrame`, `OnUpdate` moves the
 * cursor, and `PlayIntervarl` maps it to a curve time once the delay has passed. The direction of
 * the present run lives in `mClock`, so that a ping-pong can turn round without changing the
 * authored `isClock`.
 */
#include "src/ui/animation/t_tween_animation.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(TTweenAnimation::TweenPlayType) {
  type.Enumerator("Normal", TTweenAnimation::TweenPlayType::Normal);
  type.Enumerator("PingPong", TTweenAnimation::TweenPlayType::PingPong);
}

QUARN_DESCRIBE(TTweenAnimation, FrameAnimation) {
  type.Field("animationCurve", &TTweenAnimation::animationCurve, Authored | Scripts);
  type.Property(
      "delay", [](const TTweenAnimation& self) { return self.delay; },
      [](TTweenAnimation& self, float seconds) { self.delay = CheckFinite(seconds); }, Authored | Scripts);
  type.Property(
      "duration", [](const TTweenAnimation& self) { return self.duration; },
      [](TTweenAnimation& self, float seconds) { self.duration = CheckFinite(seconds); }, Authored | Scripts);
  type.Field("tweenType", &TTweenAnimation::tweenType, Authored | Scripts);
  type.Property(
      "startValue", [](const TTweenAnimation& self) { return self.startValue; },
      [](TTweenAnimation& self, float seconds) { self.startValue = CheckFinite(seconds); },
      Authored | Scripts);
}

void TTweenAnimation::Play(float frame) {
  TweenLoadFrame();
  fframe = isClock ? frame : Length();
  PlayIntervarl();
  isPlaying = true;
  // `PlayIntervarl` shows nothing during the delay, so the starting pose is set here.
  if (delay > 0) ShowCurveAt(isClock ? 0 : 1);
}

void TTweenAnimation::OnEnable() {
  FrameAnimation::OnEnable();
  if (startValue >= 0) {
    fframe = startValue;
    ShowCurveAt(startValue);
  }
}

void TTweenAnimation::OnDestroy() {
  FrameAnimation::OnDestroy();
  animationCurve.reset();
}

void TTweenAnimation::TweenLoadFrame() {
  // One frame per second makes the cursor count seconds.
  fps = 1;
  SetLength(duration + delay);
  isPingPong = false;
  mClock = isClock;
}

void TTweenAnimation::PlayIntervarl() {
  if (mClock) {
    if (!(fframe >= delay)) return;
    // Rounding in the quotient would leave a finished run just short of its end value.
    const bool isAtEnd = fframe == duration + delay;
    // With a delay of 1 and a duration of 2, a cursor of 2 gives 0.5. At a duration of 0 the end
    // test is met at `delay`, which avoids 0 / 0.
    ShowCurveAt(isAtEnd ? 1 : (fframe - delay) / duration);
  } else if (Length() - fframe >= delay) {
    // With the same timing the cursor starts at 3, waits until 2, then takes the curve time from 1
    // down to 0.
    ShowCurveAt(duration == 0 ? 0 : fframe / duration);
  }
}

void TTweenAnimation::OnUpdate(float deltaTime) {
  if (!isPlaying) return;
  const bool isRunOver = mClock ? fframe >= Length() : fframe <= 0;
  if (isRunOver && !ContinueAfterRun()) {
    // The last step usually overshoots; pinning the cursor makes it show the exact end value.
    fframe = mClock ? Length() : 0;
    PlayIntervarl();
    isPlaying = false;
    finishedCallBack(this);
    return;
  }
  intervalCallBack(this);
  PlayIntervarl();
  fframe += (mClock ? fps : -fps) * deltaTime;
}

void TTweenAnimation::ShowCurveAt(float time) {
  // A callback earlier in the same step may have destroyed the animation.
  if (!IsEnding()) TweenPlayIntervarl(animationCurve ? animationCurve->Evaluate(time) : Clamp01(time));
}

bool TTweenAnimation::ContinueAfterRun() {
  if (tweenType == TweenPlayType::PingPong && !isPingPong) {
    fframe = mClock ? Length() : 0;
    mClock = !mClock;
    // When looping, the flag stays false, so the run turns at every end. Otherwise it turns once,
    // without using up a repeat.
    isPingPong = !isLoop;
    return true;
  }
  if (!TakeAnotherRun()) return false;
  // Shifting by a length keeps the overshoot: with a length of 3, 3.2 becomes 0.2.
  fframe += mClock ? -Length() : Length();
  return true;
}

}  // namespace quarn
