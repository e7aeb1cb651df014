/*
 * Walks a unit along a shared path, shifted by its offset in the group. `SetBezier` must come
 * before `UpdateBezier`, which turns and moves the unit in every frame; `AdjustBezier` lays a
 * temporary catch-up path over it.
 */
#include "src/presentation/battle/hook_role.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {

QUARN_DESCRIBE(HookRole, Component) {
  type.Field("battleRole", &HookRole::battleRole, Authored | Scripts);
  type.Method("Init", &HookRole::Init);
  type.Method("PlayRun", &HookRole::PlayRun);
  type.Method("AdjustBezier", &HookRole::AdjustBezier);
  type.Method("SetBezier", &HookRole::SetBezier);
  type.Method("UpdateBezier", &HookRole::UpdateBezier);
  type.Method("GetGroupInnerPos", &HookRole::GetGroupInnerPos);
  type.Method("UpdateRotationWithLocal", &HookRole::UpdateRotationWithLocal);
  type.StaticMethod("GetAnimationState", &HookRole::GetAnimationState);
}

void HookRole::Init(int number) {
  battleRole = Owner().GetComponent<BattleRole>();
  // Counted from 0 from here on: number 1 is station 0.
  station = WrappingSubtract(number, 1);
}

void HookRole::SetBezier(std::shared_ptr<Bezier> path, Vector3 offsetInGroup) {
  bezier = std::move(path);
  gOffset = offsetInGroup;
}

void HookRole::UpdateBezier(float t) {
  currentT = t;
  const Vector3 target = extraBezier ? AdvanceCatchUp() : PointOnPath(t);
  // The turn comes first, as it is worked out from the old position toward the target; after the
  // move the two would be the same.
  UpdateRotationWithLocal(target);
  GetTransform().SetLocalPosition(target);
}

void HookRole::AdjustBezier(float extraRealTime, float oldBezierTotalTime) {
  if (!(oldBezierTotalTime > 0)) throw Error("the path's time must be above 0");
  // At parameter 0.4, with 2 extra seconds and an old total of 10, the catch-up ends at 0.4 + 0.2
  // = 0.6 of the path.
  extraBezier.emplace(GetTransform().LocalPosition(),
                      PointOnPath(currentT + extraRealTime / oldBezierTotalTime));
  extraTime = extraTimeStart = extraRealTime;
}

void HookRole::UpdateRotationWithLocal(Vector3 to) const {
  GetTransform().SetEulerAngles({0, YawOf(to - GetTransform().LocalPosition()), 0});
}

Vector3 HookRole::PointOnPath(float t) const {
  if (!bezier) throw Error("no path has been set");
  return bezier->GetPointAtTime(t) + gOffset;
}

Vector3 HookRole::AdvanceCatchUp() {
  extraTime -= Time::deltaTime;
  // With 0.5 of 2 seconds left the unit is at 0.75. A start time of 0 skips the division and goes
  // straight to the end point, where the catch-up is cleared.
  if (extraTime >= 0 && extraTimeStart > 0)
    return extraBezier->GetPointAtTime(1 - extraTime / extraTimeStart);
  return std::exchange(extraBezier, std::nullopt)->p1;
}

}  // namespace quarn
