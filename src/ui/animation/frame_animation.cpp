/*
 * Turns elapsed time into a cursor that moves over frames. `Play` places the cursor; each
 * `OnUpdate` then deals with the end of a run, reports a whole frame moved, shows the frame
 * through `PlayIntervarl` and only then advances. The length is loaded lazily, so the methods here
 * go through `InitFrame` or `Length` before they use it.
 */
#include "src/ui/animation/frame_animation.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "src/ui/animation/animation_tool.h"

namespace quarn {

QUARN_DESCRIBE(FrameAnimation, TrunkAnimation) {
  type.Field("intervalCallBack", &FrameAnimation::intervalCallBack, ScriptsWrite);
  type.Field("finishedCallBack", &FrameAnimation::finishedCallBack, ScriptsWrite);
  type.Property(
      "fps", [](const FrameAnimation& self) { return self.fps; },
      [](FrameAnimation& self, float fps) { self.fps = CheckFinite(fps); }, Authored | Scripts);
  type.Field("isClock", &FrameAnimation::isClock, Authored | Scripts);
  type.Field("isLoop", &FrameAnimation::isLoop, Authored | Scripts);
  type.Property(
      "fframe", [](const FrameAnimation& self) { return self.fframe; },
      [](FrameAnimation& self, float frame) { self.fframe = CheckFinite(frame); }, Authored | Scripts);
  type.Property(
      "length", &FrameAnimation::Length,
      [](FrameAnimation& self, float frames) { self.SetLength(CheckFinite(frames)); }, Scripts);
  type.Property("currentFrame", &FrameAnimation::CurrentFrame);
  type.Method("Play", [](FrameAnimation& self, float frame) { self.Play(CheckFinite(frame)); });
  type.Method("Stop", Overload<int>(&FrameAnimation::Stop));
  type.Method("YieldPlay",
              [](FrameAnimation& self, int frame) { return AnimationTool::Run(self.YieldPlay(frame)); });
  type.Method("ShowFrame", [](FrameAnimation& self, float frame) { self.ShowFrame(CheckFinite(frame)); });
  type.Method("ReloadFrame", &FrameAnimation::ReloadFrame);
}

float FrameAnimation::Length() {
  InitFrame();
  return length;
}

int FrameAnimation::GetNextIntFrame() {
  if (!isClock) return std::max(CurrentFrame(), 0);
  // Forwards this stops at the last frame: with 10 frames, 4 gives 5 and 9 stays 9.
  return ToInt(std::min(CurrentFrame() + 1.0, ToInt(Length()) - 1.0));
}

void FrameAnimation::Play(float frame) {
  // Calling `Length` also loads the frames, so the field can be read directly below.
  if (!(Length() > 0)) return;
  isPlaying = true;
  // With 10 frames, `Play(0)` starts at 0 forwards and at 9 backwards, and `Play(12)` forwards
  // starts at 2.
  fframe = std::fmod(isClock ? frame : length - frame - 1, length);
  // One whole frame behind, so the first update already makes the interval callback.
  prevIntFrame = fframe - 1;
  PlayIntervarl();
}

void FrameAnimation::Stop(int frame) {
  isPlaying = false;
  ShowFrame(static_cast<float>(frame));
}

Routine FrameAnimation::YieldPlay(int frame) {
  Play(static_cast<float>(frame));
  co_await YiedWaitFinish();
}

void FrameAnimation::ShowFrame(float frame) {
  InitFrame();
  fframe = frame;
  PlayIntervarl();
}

void FrameAnimation::InitFrame() {
  // Marked first, so that `LoadFrame` may itself read the length.
  if (!std::exchange(isLoaded, true)) LoadFrame();
}

void FrameAnimation::OnDestroy() {
  intervalCallBack = nullptr;
  finishedCallBack = nullptr;
}

void FrameAnimation::OnUpdate(float deltaTime) {
  if (!isPlaying) return;
  // `ReloadFrame` may have been called in mid-run, and the test for the end needs the new length.
  InitFrame();
  if (isClock ? fframe >= length : fframe < 0) {
    if (!(length > 0 && TakeAnotherRun())) {
      // Stopping comes before the callback, which can therefore start the animation again without
      // being undone here.
      Stop(isClock ? ToInt(std::trunc(length) - 1) : 0);
      finishedCallBack(this);
      return;
    }
    const float wrapped = Repeat(fframe, length);
    // Both values shift by the same amount, so a wrap is not taken for movement: with 10 frames,
    // 10.5 and 9 become 0.5 and -1, still 1.5 apart.
    prevIntFrame += wrapped - fframe;
    fframe = wrapped;
  }
  if (intervalCallBack && std::abs(fframe - prevIntFrame) >= 1) {
    intervalCallBack(this);
    if (IsEnding()) return;
    prevIntFrame = std::trunc(fframe);
  }
  PlayIntervarl();
  // A long step skips frames: at 30 fps, 0.1 seconds moves the cursor by 3, with one interval
  // callback.
  fframe += (isClock ? fps : -fps) * deltaTime;
}

bool FrameAnimation::TakeAnotherRun() {
  // Looping is tested first, so `repeatCout` is left as it is. Otherwise a count of 2 gives three
  // runs in all.
  if (isLoop) return true;
  if (repeatCout <= 0) return false;
  --repeatCout;
  return true;
}

}  // namespace quarn
