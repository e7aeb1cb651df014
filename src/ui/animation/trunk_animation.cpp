/*
 * Runs a clock for each animation, together with the routines that wait on it. `Update` asks
 * `ClockDelta` for one step, takes it off the pending waits and then hands it to `OnUpdate`, so
 * that both advance by the same amount. The routines look at the result once per frame. They hold
 * a `Ref` to the animation and test it first, because it may be destroyed while they are
 * suspended.
 */
#include "src/ui/animation/trunk_animation.h"

#include <algorithm>
#include <cmath>

#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "src/ui/animation/animation_tool.h"

namespace quarn {

QUARN_DESCRIBE(TrunkAnimation, Component) {
  // A property and not a plain field, so that `CheckFinite` sees each value set through it: a NaN
  // taken off a wait would stay in it.
  type.Property(
      "gap", [](const TrunkAnimation& self) { return self.gap; },
      [](TrunkAnimation& self, float seconds) { self.gap = CheckFinite(seconds); }, Authored);
  type.Field("isReceivePause", &TrunkAnimation::isReceivePause, Authored | Scripts);
  type.Field("isReceiveTimeScale", &TrunkAnimation::isReceiveTimeScale, Authored | Scripts);
  type.Field("isAutoPlay", &TrunkAnimation::isAutoPlay, Authored | Scripts);
  type.Field("isPlayAwake", &TrunkAnimation::isPlayAwake, Authored | Scripts);
  type.Field("repeatCout", &TrunkAnimation::repeatCout, Authored);
  type.Property("isPlaying", &TrunkAnimation::IsPlaying);
  type.Method("SetRepeat", &TrunkAnimation::SetRepeat);
  type.Method("Init", &TrunkAnimation::Init);
  type.Method("Play", &TrunkAnimation::Play);
  type.Method("Stop", &TrunkAnimation::Stop);
  type.Method("YieldPlay", [](TrunkAnimation& self) { return AnimationTool::Run(self.YieldPlay()); });
  type.Method("YiedWaitFinish",
              [](TrunkAnimation& self) { return AnimationTool::Run(self.YiedWaitFinish()); });
  type.Method("OnStart", &TrunkAnimation::OnStart);
  type.Method("OnCreate", &TrunkAnimation::OnCreate);
  type.Method("OnEnable", &TrunkAnimation::OnEnable);
  type.Method("OnFirstFrame", &TrunkAnimation::OnFirstFrame);
  type.Method("OnDisable", &TrunkAnimation::OnDisable);
  type.Method("OnDestroy", &TrunkAnimation::OnDestroy);
}

void TrunkAnimation::Init() {
  // The flag is set before the call, so an `OnInit` that calls `Init` again does not recurse.
  if (!std::exchange(isInit, true)) OnInit();
}

Routine TrunkAnimation::YieldPlay() {
  Play();
  co_await YiedWaitFinish();
}

Routine TrunkAnimation::YiedWaitFinish() {
  // `isPlaying` is read through `this`, so the loop may look at it only after `self` has proved to
  // be alive.
  const Ref<TrunkAnimation> self = this;
  while (self && isPlaying) co_await EndOfFrame();
}

Routine TrunkAnimation::WaitTime(float second, int64_t id) {
  // A duplicate leaves the first wait's entry as it was, and throws before `forget` exists, which
  // would erase that entry. With steps of 0.017, a wait of 0.05 goes to 0.033, 0.016 and -0.001,
  // and so takes three updates. Zero or less ends without waiting for a frame.
  if (!waits.emplace(id, second).second) throw Error("the wait {} is already pending", id);
  const Ref<TrunkAnimation> self = this;
  // Also when the routine is stopped half way.
  const ScopeExit forget([self, id] {
    if (self) self->waits.erase(id);
  });
  while (self && waits[id] > 0) co_await EndOfFrame();
}

void TrunkAnimation::OnCreate() {
  if (isPlayAwake) Play();
}

void TrunkAnimation::OnEnable() {
  if (isAutoPlay) Play();
}

void TrunkAnimation::Update() {
  if (isReceivePause && AnimationTool::isPaused) return;
  const float delta = ClockDelta();
  // Before `OnUpdate`, so that a wait begun in there does not lose the step already under way.
  for (auto& [id, remaining] : waits) remaining -= delta;
  OnUpdate(delta);
}

float TrunkAnimation::ClockDelta() const {
  float delta = Time::deltaTime;
  // With a `gap` of 0.017, a frame of 0.033 s counts as 0.017 in both modes. A frame of 0.008 s
  // counts as 0.008 when `isFixedUnRealTime` is set, and as 0.017 otherwise.
  if (!AnimationTool::isRealTime) delta = AnimationTool::isFixedUnRealTime ? std::min(gap, delta) : gap;
  return isReceiveTimeScale ? delta * AnimationTool::timeScale : delta;
}

float CheckFinite(float value) {
  if (!std::isfinite(value)) throw Error("cannot be {}", value);
  return value;
}

}  // namespace quarn
