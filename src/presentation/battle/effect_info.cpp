/*
 * Runs one visual effect from its delay through its showing or flight to its removal. `Play`
 * prepares the path or the place and hides the children; `Update` then advances `clock`, and
 * `BeginShowing` reveals them and starts the flight. An effect with a path is finished by its
 * tween, one without by the clock. `canNext` reports that the effect no longer holds up what
 * follows it. `EffectFlyLogicHelper` supplies the path and the longest particle duration.
 */
#include "src/presentation/battle/effect_info.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/motion/particle_system.h"
#include "engine/motion/tween.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "engine/scene/time.h"
#include "src/core/quick_acess_utils.h"

namespace quarn {
namespace {

/// From this distance on, an arc has its full height.
constexpr float kFullArcDistance = 28;

}  // namespace

QUARN_DESCRIBE(EffectShowType) {
  type.Enumerator("Normal", EffectShowType::Normal);
  type.Enumerator("FlyLine", EffectShowType::FlyLine);
  type.Enumerator("FlyParabola", EffectShowType::FlyParabola);
  type.Enumerator("VerticalFall", EffectShowType::VerticalFall);
  type.Enumerator("Center", EffectShowType::Center);
}

QUARN_DESCRIBE(PlacePos) {
  type.Enumerator("Head", PlacePos::Head);
  type.Enumerator("Body", PlacePos::Body);
  type.Enumerator("HandLeft", PlacePos::HandLeft);
  type.Enumerator("HandRight", PlacePos::HandRight);
  type.Enumerator("Foot", PlacePos::Foot);
  type.Enumerator("Weapon", PlacePos::Weapon);
  type.Enumerator("Weapon2", PlacePos::Weapon2);
}

QUARN_DESCRIBE(EffectInfo, Component) {
  type.Field("activeTime", &EffectInfo::activeTime, Authored | Scripts);
  type.Field("startDelay", &EffectInfo::startDelay, Authored | Scripts);
  type.Field("putSection", &EffectInfo::putSection, Authored | Scripts);
  type.Field("toSection", &EffectInfo::toSection, Authored | Scripts);
  type.Field("offset", &EffectInfo::offset, Authored | Scripts);
  type.Field("showType", &EffectInfo::showType, Authored | Scripts);
  type.Field("flySpeed", &EffectInfo::flySpeed, Authored | Scripts);
  type.Field("tweenCurve", &EffectInfo::tweenCurve, Authored | Scripts);
  type.Field("ctrlParam", &EffectInfo::ctrlParam, Authored | Scripts);
  type.Field("parabolaX", &EffectInfo::parabolaX, Authored | Scripts);
  type.Field("parabolaRMin", &EffectInfo::parabolaRMin, Authored | Scripts);
  type.Field("parabolaRMax", &EffectInfo::parabolaRMax, Authored | Scripts);
  type.Field("isAtkEffect", &EffectInfo::isAtkEffect, Authored | Scripts);
  type.Field("autoDestory", &EffectInfo::autoDestory, Authored | Scripts);
  type.Field("destroyHold", &EffectInfo::destroyHold, Authored | Scripts);
  type.Field("from", &EffectInfo::from, Authored | Scripts);
  type.Field("to", &EffectInfo::to, Authored | Scripts);
  type.Field("followPosition", &EffectInfo::followPosition, Authored | Scripts);
  type.Field("followAngle", &EffectInfo::followAngle, Authored | Scripts);
  type.Field("followAngleAxis", &EffectInfo::followAngleAxis, Authored | Scripts);
  type.Field("lockRotation", &EffectInfo::lockRotation, Authored | Scripts);
  type.Field("canNext", &EffectInfo::canNext, Authored | Scripts);
  type.Method("SetFollowTrans", &EffectInfo::SetFollowTrans);
  type.Method("Play", &EffectInfo::Play);
  type.Method("Pause", &EffectInfo::Pause);
  type.Method("ResumeAtkEffect", &EffectInfo::ResumeAtkEffect);
  type.Method("Resume", &EffectInfo::Resume);
}

void EffectInfo::SetFollowTrans(Transform* trans) { followTrans = trans; }

void EffectInfo::Play() {
  isPause = false;
  if (!Owner().IsActiveInHierarchy()) {
    // An inactive object gets no updates that could set this later, so it is set at once.
    canNext = true;
    return;
  }
  Transform& own = GetTransform();
  bezierPath =
      EffectFlyLogicHelper::GetFlyRoad(showType, from, to, ctrlParam, parabolaX, parabolaRMin, parabolaRMax);
  if (bezierPath) {
    // Following would write the position in each frame and fight with the flight.
    followTrans = nullptr;
    // The effect waits out its delay at the start of the path.
    bezierPath->Place(own, 0);
    // The negated test also catches a speed that is not a number, and it keeps the division below
    // from a zero. A path of 14 units at speed 7 takes 2 seconds.
    if (!(flySpeed > 0)) flySpeed = 1;
    flyTime = bezierPath->Length() / flySpeed;
  }
  // A hold of -1 asks for the longest particle duration below the object. The result is stored in
  // the field, so a later `Play` uses it as it stands.
  if (autoDestory && destroyHold == -1) destroyHold = EffectFlyLogicHelper::GetAllParticalsMaxDura(Owner());
  if (followTrans) {
    own.SetPosition(followTrans->Position());
    own.SetRotation(Quaternion::LookRotation(followTrans->Forward()));
  }
  // Comes last, so that it overrides the rotation taken from the path or from the followed
  // transform.
  if (lockRotation) own.SetRotation({});
  SwitchChildren(false);
}

void EffectInfo::Pause() {
  // The exchange returns the earlier state, so a second `Pause` changes nothing; `Resume` is
  // guarded in the same way.
  if (std::exchange(isPause, true)) return;
  if (flight) flight->Pause();
  SwitchChildren(false);
}

void EffectInfo::Resume() {
  if (!std::exchange(isPause, false)) return;
  if (flight) flight->Resume();
  SwitchChildren(true);
}

void EffectInfo::ResumeAtkEffect() {
  // Effects flagged with `isAtkEffect` stay paused here; `Resume` itself makes no such
  // distinction.
  if (!isAtkEffect) Resume();
}

void EffectInfo::OnEnable() {
  const std::vector<ParticleSystem*> found = Owner().GetComponentsInChildren<ParticleSystem>();
  // The list is taken when the object is enabled; a particle system added after that is not
  // simulated until the next time.
  particleSystems.assign(found.begin(), found.end());
}

void EffectInfo::Update() {
  if (isPause) return;
  // Paused frames do not count, so a pause pushes back the delay, the hold and `activeTime` alike.
  clock += Time::deltaTime;
  if (!showing && clock >= startDelay) BeginShowing();
  // With a delay of 0.5 and a hold of 2 the object goes once the clock has passed 2.5.
  // `BeginShowing` has to come first: it sets `hasFlown`, without which a short hold could destroy
  // a flying effect before it arrives.
  if (autoDestory && !hasFlown && clock > startDelay + destroyHold) Destroy(&Owner());
  if (showType == EffectShowType::Normal && activeTime < clock) canNext = true;
  for (const Ref<ParticleSystem> particles : particleSystems) {
    // The particles are stepped by hand with the frame delta, so they stand still while `Update`
    // returns early.
    if (particles) particles->Simulate(Time::deltaTime);
  }
}

void EffectInfo::AfterUpdate() {
  if (isPause || !followTrans) return;
  Transform& own = GetTransform();
  // Done after the updates, so that a target moved in this frame is not followed one frame late.
  if (followPosition) own.SetPosition(followTrans->Position());
  if (!followAngle) return;
  Vector3 angles = own.EulerAngles();
  const Vector3 followed = followTrans->EulerAngles();
  for (int axis = 0; axis < 3; ++axis) {
    // Each component is a switch and not a weight: (0, 1, 0) copies the yaw and leaves the other
    // two angles alone.
    if (followAngleAxis[axis] != 0) angles[axis] = followed[axis];
  }
  own.SetEulerAngles(angles);
}

void EffectInfo::BeginShowing() {
  showing = true;
  SwitchChildren(true);
  if (!bezierPath) return;
  hasFlown = true;
  flight = &Tween::MoveAlong(GetTransform(), *bezierPath, flyTime);
  flight->curve = tweenCurve;
  // The tween may finish after the effect has been destroyed, so the callback holds a reference
  // that it can test.
  flight->onComplete = [self = Ref(this)] {
    if (!self) return;
    self->canNext = true;
    if (self->autoDestory) Destroy(&self->Owner());
  };
}

void EffectInfo::SwitchChildren(bool on) const {
  // The object itself stays active; switched off, it would get no `Update` to end the delay.
  for (int i = 0; i < GetTransform().ChildCount(); ++i) GetTransform().GetChild(i).Owner().SetActive(on);
}

std::optional<BezierPath> EffectFlyLogicHelper::GetFlyRoad(EffectShowType showType, Vector3 from, Vector3 to,
                                                           float ctrlParam, float parabolaX,
                                                           float parabolaRMin, float parabolaRMax) {
  if (from == to) return std::nullopt;
  switch (showType) {
    case EffectShowType::FlyLine:
      // The control points coincide with the ends, which makes the curve a straight line.
      return BezierPath(from, from, to, to);
    case EffectShowType::VerticalFall: {
      // The fall begins `ctrlParam` above the target; `from` plays no part beyond the test for
      // equality above.
      const Vector3 top = to + kUp * ctrlParam;
      return BezierPath(top, top, to, to);
    }
    case EffectShowType::FlyParabola: {
      // A `parabolaX` of 0.5 puts the control point halfway across. The vertical part is left out
      // below, so the height of the arc counts from `from`.
      const Vector3 along = (to - from) * parabolaX;
      // A distance of 14 gives half of `ctrlParam`, so short throws stay flat.
      const float height = Lerp(0.0f, ctrlParam, Distance(from, to) / kFullArcDistance);
      // The upward vector is leaned sideways by a random angle in degrees, drawn anew for each
      // path; equal limits give a fixed lean.
      const Vector3 up = Quaternion::AngleAxis(Random::Range(parabolaRMin, parabolaRMax), kForward) * kUp;
      const Vector3 control = from + Vector3{along.x, 0, along.z} + up * height;
      return BezierPath(from, control, control, to);
    }
    default:
      return std::nullopt;
  }
}

float EffectFlyLogicHelper::GetAllParticalsMaxDura(SceneObject& object) {
  // Remains zero without particle systems, and a hold derived from it then ends as soon as the
  // delay has passed.
  float longest = 0;
  QuickAcessUtils::ForEachAction(object.GetComponentsInChildren<ParticleSystem>(),
                                 [&](int, const ParticleSystem* particles) {
                                   longest = std::max(longest, particles->duration);
                                   return false;
                                 });
  return longest;
}

}  // namespace quarn
