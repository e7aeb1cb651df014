/*
 * Steers one fighting unit: places it in a formation, walks it one step per call, plays its
 * actions with their sounds and effects, and dissolves it at the end. Nearly all of it goes
 * through `heroAnim`, which must be set before the unit is moved or given an action. Moves end in
 * `Set3DPosition`, which takes the info anchor along. `animCoroutine` holds the pending return to
 * `Stand`, so that a new action can cancel it, and `playAudio` gates the sounds of actions.
 */
#include "src/presentation/battle/battle_role.h"

#include "engine/reflect/describe.h"
#include "engine/render/shader.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"
#include "src/ui/animation/material_animations.h"

namespace quarn {
namespace {

constexpr int kGroupSize = 100;
constexpr int kAbreast = 3;
constexpr float kWideningPerRank = 1.3f;
constexpr float kDissolveSeconds = 0.5f;
constexpr float kDissolveAlpha = 0.2f;

/// Scripts get nil where there is nothing to wait for.
std::optional<RoutineHandle> PlayAnimForScripts(BattleRole& role, MapRoleActionType anim, int loop) {
  // A looping action and an inactive unit both give a handle that is not running, which becomes
  // the empty optional.
  const RoutineHandle returning = role.PlayAnim(anim, loop);
  return returning.IsRunning() ? std::optional(returning) : std::nullopt;
}

// Neither vector needs unit length, and rounding cannot push the arguments out of range as it can
// with an arc cosine. The result lies in 0 to 180 degrees, without a sign.
float AngleBetween(Vector3 a, Vector3 b) { return Degrees(std::atan2(Length(Cross(a, b)), Dot(a, b))); }

void TurnIntoDissolve(Material& material, Texture* pattern) {
  material.SetShader(Shader::Find("ZQ/Hero/hero_battle_dissolve"));
  material.SetTexture("_DissolveSrc", pattern);
  // The pair is that of ordinary alpha blending: the source is weighted by its alpha and what lies
  // behind by the rest. The enumerators are cast because they are set as floats.
  material.SetFloat("_BlendModeSrc", static_cast<float>(BlendFactor::SrcAlpha));
  material.SetFloat("_BlendModeDst", static_cast<float>(BlendFactor::OneMinusSrcAlpha));
  material.SetColor("_ColorAnimate", kBlack);
  material.SetFloat("_alpha", kDissolveAlpha);
}

}  // namespace

QUARN_DESCRIBE(BattleRole, Component) {
  type.StaticField("cellGap", &BattleRole::cellGap, Scripts);
  type.StaticField("speed", &BattleRole::speed, Scripts);
  type.StaticField("attack_distance", &BattleRole::attack_distance, Scripts);
  type.StaticField("deviation_distance", &BattleRole::deviation_distance, Scripts);
  type.StaticField("move_distance", &BattleRole::move_distance, Scripts);
  type.Field("heroAnim", &BattleRole::heroAnim, Authored | Scripts);
  type.Field("heroEffect", &BattleRole::heroEffect, Authored | Scripts);
  type.Field("roleAudio", &BattleRole::roleAudio, Authored | Scripts);
  type.Field("matSwitcher", &BattleRole::matSwitcher, Authored | Scripts);
  type.Field("roleInfoPrefab", &BattleRole::roleInfoPrefab, Authored | Scripts);
  type.Field("camera", &BattleRole::camera, Authored | Scripts);
  type.Field("uiCamera", &BattleRole::uiCamera, Authored | Scripts);
  type.Field("initDir", &BattleRole::initDir, Authored | Scripts);
  type.Field("centerPos", &BattleRole::centerPos, Authored | Scripts);
  type.Field("dissolveSrc", &BattleRole::dissolveSrc, Authored | Scripts);
  type.Field("headPoint", &BattleRole::headPoint, Authored | Scripts);
  type.Field("bodyPoint", &BattleRole::bodyPoint, Authored | Scripts);
  type.Field("leftHand", &BattleRole::leftHand, Authored | Scripts);
  type.Field("rightHand", &BattleRole::rightHand, Authored | Scripts);
  type.Field("weaponPoint", &BattleRole::weaponPoint, Authored | Scripts);
  type.Field("weaponPoint2", &BattleRole::weaponPoint2, Authored | Scripts);
  type.Property("render", &BattleRole::Render);
  type.Property("footPoint", &BattleRole::FootPoint);

  type.StaticMethod("GetGroupInnerPos", &BattleRole::GetGroupInnerPos);
  // A pointer to the function does not carry the default argument of `loop`, so the short form for
  // scripts has to pass -1 itself.
  type.Method("PlayAnim",
              [](BattleRole& self, MapRoleActionType anim) { return PlayAnimForScripts(self, anim, -1); });
  type.Method("PlayAnim", &PlayAnimForScripts);
  type.Method("SetCell", &BattleRole::SetCell);
  type.Method("SetRow", &BattleRole::SetRow);
  type.Method("SetScale", &BattleRole::SetScale);
  type.Method("SetCenterPos", &BattleRole::SetCenterPos);
  type.Method("SetLeader3DPosition", &BattleRole::SetLeader3DPosition);
  type.Method("Set3DPosition", &BattleRole::Set3DPosition);
  type.Method("GetNextCellPos", &BattleRole::GetNextCellPos);
  type.Method("CopyBaseData", &BattleRole::CopyBaseData);
  type.Method("RunTo", &BattleRole::RunTo);
  type.Method("RunToPoint", &BattleRole::RunToPoint);
  type.Method("NeedRunRole", &BattleRole::NeedRunRole);
  type.Method("ResetDir", &BattleRole::ResetDir);
  type.Method("LookForward", &BattleRole::LookForward);
  type.Method("FaceTo", &BattleRole::FaceTo);
  type.Method("StopAnim", &BattleRole::StopAnim);
  type.Method("GetAnimFinishTime", &BattleRole::GetAnimFinishTime);
  type.Method("PlayAtkEffect", &BattleRole::PlayAtkEffect);
  type.Method("GetEffectFinishTime", &BattleRole::GetEffectFinishTime);
  type.Method("SetPlayAudio", &BattleRole::SetPlayAudio);
  type.Method("Pause", &BattleRole::Pause);
  type.Method("Play", &BattleRole::Play);
  type.Method("ResumeAtkEffect", &BattleRole::ResumeAtkEffect);
  type.Method("ClearEffect", &BattleRole::ClearEffect);
  type.Method("InitRoleInfo", &BattleRole::InitRoleInfo);
  type.Method("SetRoleInfoOffset", &BattleRole::SetRoleInfoOffset);
  type.Method("SetInfoPosition", &BattleRole::SetInfoPosition);
  type.Method("Clear", &BattleRole::Clear);
  type.Method("OnDisable", &BattleRole::OnDisable);
  type.Method("Destroy", &BattleRole::Destroy);
  type.Method("SwitchMat", &BattleRole::SwitchMat);
}

Renderer* BattleRole::Render() {
  // The search is repeated while the reference is empty, so a renderer that is added later is
  // still found.
  if (!render) render = Owner().GetComponentInChildren<Renderer>(true);
  return render;
}

// Formation

Vector3 BattleRole::GetGroupInnerPos(Vector3 sp, int index, Vector3 gdir, float scale) {
  const Vector3 right = Normalized(Cross(kUp, gdir));
  const Vector3 back = -Normalized(gdir);
  // With the default gaps and a scale of 1, index 5 is in group 0, rank 1, column 1: 6 units
  // behind `sp` and 4 to the side. Index 0 is in column -1, so the first slot is at the edge of
  // its rank and not in the middle.
  const int group = index / kGroupSize;
  const int rank = index % kGroupSize / kAbreast;
  const int column = index % kGroupSize % kAbreast - 1;
  // The exponent is 0 at rank 1, which has the plain gap of 4; rank 0 is narrower, at about 3.1,
  // and rank 2 wider, at 5.2. A negative scale mirrors the columns.
  const float width = cellGap.x * scale * std::pow(kWideningPerRank, static_cast<float>(rank - 1));
  const float depth = cellGap.y * (static_cast<float>(rank) + static_cast<float>(group) * scale);
  return sp + back * depth + right * (static_cast<float>(column) * width);
}

void BattleRole::SetLeader3DPosition(Vector3 pos, float formationScale) {
  // Kept beyond this call, since `RunTo` reads its sign to choose a side.
  scale = formationScale;
  // Turned first: a model that is a child of the unit would be swung out of its slot.
  LookForward();
  Set3DPosition(GetGroupInnerPos(pos, cell, initDir, scale));
}

void BattleRole::Set3DPosition(Vector3 pos) {
  Model().SetPosition(pos);
  // Moved in the same call, so the anchor does not trail the model until the next `AfterUpdate`.
  SetInfoPosition();
}

Vector3 BattleRole::GetNextCellPos() const {
  return GetTransform().Position() + Normalized(initDir) * cellGap.y;
}

// The scale and the facing are not copied; the receiving unit keeps its own.
void BattleRole::CopyBaseData(const BattleRole& role) {
  cell = role.cell;
  row = role.row;
  centerPos = role.centerPos;
  playAudio = role.playAudio;
}

// Movement

bool BattleRole::RunTo(const BattleRole& role, const BattleRole* attacker, float targetAngle) {
  const Vector3 target = role.GetTransform().Position();
  // Points from the target to the model, so the unit halts on the side from which it comes. On top
  // of the target there is no such side, and the forward axis stands in.
  Vector3 direction = Normalized(Model().Position() - target);
  if (direction == Vector3{}) direction = kForward;
  if (attacker) {
    const Vector3 approach = Normalized(attacker->GetTransform().Position() - target);
    // The angle is negative when the two tests agree. With 30 degrees, own cell 2, attacker cell 1
    // and a positive scale, it is -30; a negative scale turns it to 30. Equal cells count as not
    // less.
    const float aside = (attacker->cell < cell) == (scale > 0) ? -targetAngle : targetAngle;
    // A unit that is already far enough from the attacker's line keeps its direction: with 30
    // degrees, one that is 10 off is moved out to 30, and one that is 45 off stays.
    if (AngleBetween(direction, approach) < targetAngle)
      direction = Quaternion::AngleAxis(aside, kUp) * approach;
  }
  // Row 2 stops 16 units away at the default distance; row 0 runs to the target itself.
  const Vector3 destination = target + direction * (attack_distance * static_cast<float>(row));
  // Returning here also keeps `StepToward` from dividing by a distance of zero.
  if (Distance(destination, Model().Position()) < deviation_distance) return true;
  StepToward(destination);
  return Distance(destination, GetTransform().Position()) < deviation_distance;
}

bool BattleRole::RunToPoint(Vector3 point) {
  // Written as a negation so that a distance that is not a number counts as arrival, and the unit
  // does not run on without end.
  if (!(Distance(Model().Position(), point) > move_distance)) return false;
  StepToward(point);
  return true;
}

bool BattleRole::NeedRunRole(const BattleRole& role) const {
  const float distance = Distance(Model().Position(), role.GetTransform().Position());
  // Standing too near counts as well as standing too far. In row 1, with the defaults, 7.5 units
  // calls for a run and 8.05 does not.
  return std::abs(distance - attack_distance * static_cast<float>(row)) > deviation_distance;
}

void BattleRole::StepToward(Vector3 point) {
  const Vector3 here = Model().Position();
  // Dividing by the distance makes the speed constant: at speed 10 a frame of 0.02 seconds covers
  // 0.2 units, which is a fraction of 0.05 when 4 remain. `point` must differ from the current
  // position; both callers test the distance first.
  Set3DPosition(Lerp(here, point, Time::deltaTime * speed / Distance(here, point)));
}

void BattleRole::ResetDir(Vector3 dir) {
  initDir = dir;
  LookForward();
}

void BattleRole::LookForward() const { GetTransform().SetRotation(Quaternion::LookRotation(initDir)); }

void BattleRole::FaceTo(const BattleRole& role) const {
  // Pitch and roll are set to zero, so a difference in height does not tilt the model.
  Model().SetLocalEulerAngles({0, YawOf(role.Model().Position() - Model().Position()), 0});
}

// Actions

RoutineHandle BattleRole::PlayAnim(MapRoleActionType anim, int loop) {
  if (!Owner().IsActiveInHierarchy()) return {};
  if (Sounds()) Sounds()->Check(anim);
  heroAnim->PlayAnim(anim, loop);
  // The earlier routine would otherwise wait for the end of the new clip and then start `Stand` as
  // well, even over an action that loops.
  StopRoutine(animCoroutine);
  animCoroutine = heroAnim->isLoop ? RoutineHandle() : StartRoutine(ReturnToStand(anim));
  if (Sounds()) Sounds()->PlayEffect(anim);
  return animCoroutine;
}

Routine BattleRole::ReturnToStand(MapRoleActionType anim) {
  // The model may be gone by the time the wait ends, so the reference is tested here and again
  // below.
  co_await Until([this] { return !heroAnim || !heroAnim->IsPlaying(); });
  co_await NextFrame();
  // A model without a standing clip would otherwise start this routine again in every frame.
  const bool canStand = heroAnim && (anim != MapRoleActionType::Stand || heroAnim->HasAnimType(anim));
  // `PlayAnim` stops `animCoroutine`, which is this very routine, so no further work may be placed
  // after the call.
  if (anim != MapRoleActionType::Die && canStand) PlayAnim(MapRoleActionType::Stand);
}

void BattleRole::PlayAtkEffect(MapRoleActionType action, const std::vector<Ref<BattleRole>>& defRoles,
                               RoleEffect::DefenderCallback finishCallback, int batterCount) {
  if (Sounds()) Sounds()->Check(action);
  // The hit may land after the unit is gone, hence the reference in place of a bare `this`.
  // `Sounds` is asked at that moment, so muting the unit during the flight silences the hit.
  const auto playHitSound = [self = Ref(this), action](int) {
    if (self && self->Sounds()) self->Sounds()->PlayAtkHitEffect(action);
  };
  heroEffect->PlayAtkEffect(action, this, defRoles, playHitSound, std::move(finishCallback), batterCount);
}

void BattleRole::SetPlayAudio(bool isPlay) {
  playAudio = isPlay;
  if (!roleAudio) return;
  if (!isPlay) {
    // Muting cuts off what is sounding now. Unmuting brings back the sound of a looping action,
    // while one that plays once stays silent until the next action.
    roleAudio->Stop();
  } else if (heroAnim->isLoop) {
    roleAudio->PlayEffect(heroAnim->type);
  }
}

void BattleRole::Pause() const {
  heroAnim->Pause();
  ForEachEffect(&EffectInfo::Pause);
}

void BattleRole::Play() const {
  heroAnim->Play();
  ForEachEffect(&EffectInfo::Resume);
}

void BattleRole::ResumeAtkEffect() const { ForEachEffect(&EffectInfo::ResumeAtkEffect); }

void BattleRole::ForEachEffect(void (EffectInfo::*action)()) const {
  for (EffectInfo* effect : Owner().GetComponentsInChildren<EffectInfo>()) (effect->*action)();
}

void BattleRole::ClearEffect() const {
  // Both links are tested because `FootPoint` dereferences them, and `OnDisable` can bring control
  // here when the model is already gone.
  if (heroAnim && heroAnim->anim) {
    for (EffectInfo* effect : FootPoint().Owner().GetComponentsInChildren<EffectInfo>())
      quarn::Destroy(&effect->Owner());
  }
  if (roleAudio) roleAudio->Stop();
}

// The info anchor

void BattleRole::InitRoleInfo(Camera* battleCamera, Camera* interfaceCamera, Transform* uiroot) {
  // Set before the test below, so a repeated call changes the cameras even though the existing
  // anchor is kept.
  camera = battleCamera;
  uiCamera = interfaceCamera;
  if (roleInfoPrefab) return;
  roleInfoPrefab = &SceneObject::New("role_info").AddComponent<RectTransform>();
  roleInfoPrefab->SetParent(uiroot, false);
}

void BattleRole::SetInfoPosition() const {
  if (!camera || !uiCamera || !roleInfoPrefab || !heroAnim) return;
  // Viewport coordinates are relative to the view, so they carry a point from one camera to the
  // other whatever the position and lens of each. The depth that comes along is dropped below,
  // which leaves the anchor flat in its parent.
  const Vector3 world = uiCamera->ViewportToWorldPoint(camera->WorldToViewportPoint(Model().Position()));
  const Transform* parent = roleInfoPrefab->Parent();
  roleInfoPrefab->SetLocalPosition(
      ToVector3(ToVector2(parent ? parent->InverseTransformPoint(world) : world)));
}

// The end

void BattleRole::Clear() {
  ClearEffect();
  StartRoutine(Dissolve());
}

Routine BattleRole::Dissolve() {
  // Without a renderer or a material there is nothing to animate, but the unit still waits and is
  // switched off.
  if (Material* material = Render() ? Render()->OwnMaterial() : nullptr) {
    TurnIntoDissolve(*material, dissolveSrc);
    auto& animation = Owner().AddComponent<ShaderAnimation>();
    animation.mat = material;
    animation.shaderName = "_Amount";
    animation.duration = kDissolveSeconds;
    animation.Play(0.0f);
  }
  // The same constant as the animation's duration, so that the object does not vanish before the
  // dissolve has run.
  co_await Seconds(kDissolveSeconds);
  Owner().SetActive(false);
}

void BattleRole::Destroy() const {
  // The anchor sits in the UI and not below the unit, so it has to be destroyed separately. The
  // qualified name is needed because the member `Destroy` hides the free function.
  if (roleInfoPrefab) quarn::Destroy(&roleInfoPrefab->Owner());
  quarn::Destroy(&Owner());
}

}  // namespace quarn
