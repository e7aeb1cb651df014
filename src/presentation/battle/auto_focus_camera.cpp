/*
 * Steers its own object's y and z, once per frame after the other updates, toward the middle of
 * the tracked objects. `tweenDelta` links the parts: `StartTween` drops it to its minimum, the
 * routine begun by `StopTween` raises it again, and `AfterUpdate` turns it into the share of the
 * way to cover.
 */
#include "src/presentation/battle/auto_focus_camera.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

constexpr float kTightenSeconds = 2;

}  // namespace

QUARN_DESCRIBE(AutoFocusCamera, Component) {
  type.Field("playing", &AutoFocusCamera::playing, Authored | Scripts);
  type.Field("offset", &AutoFocusCamera::offset, Authored | Scripts);
  type.Method("StartTween", &AutoFocusCamera::StartTween);
  type.Method("StopTween", &AutoFocusCamera::StopTween);
  type.Method("SetObj", &AutoFocusCamera::SetObj);
  type.Method("RemoveObj", &AutoFocusCamera::RemoveObj);
}

void AutoFocusCamera::RemoveObj(const SceneObject* object) {
  const auto entry = std::ranges::find(objs, object, &Ref<SceneObject>::Get);
  if (entry != objs.end()) objs.erase(entry);
}

void AutoFocusCamera::StartTween() {
  // A tightening routine left running would overwrite the minimum at its next step.
  StopRoutine(tightening);
  tweenDelta = kMinTweenDelta;
}

void AutoFocusCamera::StopTween() {
  StopRoutine(tightening);
  tightening = StartRoutine(Tighten());
}

void AutoFocusCamera::AfterUpdate() {
  // Emptied references go first, because the code below dereferences each entry. This happens
  // while not playing too, so the list does not collect them.
  std::erase_if(objs, [](Ref<SceneObject> object) { return !object; });
  if (!playing || objs.empty()) return;

  const Vector3 here = GetTransform().Position();
  Vector3 target = here;
  for (int axis : {1, 2}) {
    const auto along = [axis](Ref<SceneObject> object) { return object->GetTransform().Position()[axis]; };
    const auto [least, most] = std::ranges::minmax(objs, {}, along);
    // The middle lies between the two extremes and is not an average: heights 0, 0 and 10 give 5
    // before the offset.
    target[axis] = (along(least) + along(most)) / 2 + offset[axis];
  }
  GetTransform().SetPosition(tweenDelta == kMaxTweenDelta ? target
                                                          : Lerp(here, target, tweenDelta / kMaxTweenDelta));
}

Routine AutoFocusCamera::Tighten() {
  for (const double start = Time::time;;) {
    // After one second the ratio is 0.5, so the value is 20.5 and the camera covers just over half
    // of the remaining way in a frame.
    tweenDelta =
        Lerp(kMinTweenDelta, kMaxTweenDelta, static_cast<float>(Time::time - start) / kTightenSeconds);
    if (tweenDelta == kMaxTweenDelta) co_return;
    co_await EndOfFrame();
  }
}

}  // namespace quarn
