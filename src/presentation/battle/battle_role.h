#pragma once

#include <vector>

#include "engine/base/maths.h"
#include "engine/render/camera.h"
#include "engine/render/texture.h"
#include "src/presentation/battle/material_switcher.h"
#include "src/presentation/battle/role_animation.h"
#include "src/presentation/battle/role_audio.h"
#include "src/presentation/battle/role_effect.h"

namespace quarn {

/// A fighting unit, as the scripts steer it. Its own object carries its facing; the model, which is the
/// transform of `heroAnim`, is what moves. Distances are world units.
class BattleRole : public Component {
 public:
  static inline Vector2 cellGap{4, 6};  ///< Between neighbours in a rank, and between ranks.
  static inline float speed = 10;
  static inline float attack_distance = 8;        ///< Kept from a target, for each `row`.
  static inline float deviation_distance = 0.1f;  ///< The tolerance of `RunTo` and `NeedRunRole`.
  static inline float move_distance = 0.1f;       ///< The tolerance of `RunToPoint`.

  Ref<RoleAnimation> heroAnim;
  Ref<RoleEffect> heroEffect;
  Ref<RoleAudio> roleAudio;
  Ref<MaterialSwitcher> matSwitcher;
  Ref<Transform> roleInfoPrefab;  ///< The anchor in the UI that is kept over the model.
  Ref<Camera> camera;
  Ref<Camera> uiCamera;
  Vector3 initDir{0, 0, -1};
  Vector3 centerPos;  ///< Of its formation; centred effects stand there.
  Ref<Texture> dissolveSrc;

  // Where effects sit.
  Ref<Transform> headPoint;
  Ref<Transform> bodyPoint;
  Ref<Transform> leftHand;
  Ref<Transform> rightHand;
  Ref<Transform> weaponPoint;
  Ref<Transform> weaponPoint2;

  /// The parent of every effect on the unit.
  Transform& FootPoint() const { return heroAnim->anim->GetTransform(); }

  /// The first renderer on or below the object, active or not.
  Renderer* Render();

  // Formation

  /// Slots lie behind `sp`, three abreast and widening; each hundred of indices begins another group.
  static Vector3 GetGroupInnerPos(Vector3 sp, int index, Vector3 gdir, float scale);

  /// Counted from 1.
  void SetCell(int number) { cell = WrappingSubtract(number, 1); }

  /// How many attack distances it keeps from its target.
  void SetRow(int distances) { row = distances; }

  /// Its sign says on which side the formation stands.
  void SetScale(float formationScale) { scale = formationScale; }
  void SetCenterPos(Vector3 pos) { centerPos = pos; }

  /// Takes its slot in the formation that starts at `pos`.
  void SetLeader3DPosition(Vector3 pos, float formationScale);
  void Set3DPosition(Vector3 pos);
  Vector3 GetNextCellPos() const;
  void CopyBaseData(const BattleRole& role);

  // Movement: each call is one frame's step.

  /// Toward its attack position at `role`, stepping aside by the angle from `attacker`'s line. True on
  /// arrival.
  bool RunTo(const BattleRole& role, const BattleRole* attacker, float targetAngle);

  /// False on arrival.
  bool RunToPoint(Vector3 point);
  bool NeedRunRole(const BattleRole& role) const;

  void ResetDir(Vector3 dir);
  void LookForward() const;
  void FaceTo(const BattleRole& role) const;

  // Actions

  /// See `RoleAnimation::PlayAnim` for `loop`. An action that plays once, other than `Die`, is followed by
  /// `Stand`; the result is the routine that waits for that.
  RoutineHandle PlayAnim(MapRoleActionType anim, int loop = -1);
  void StopAnim() const { heroAnim->anim->Stop(); }
  float GetAnimFinishTime() const { return heroAnim->GetAnimFinishTime(); }

  /// See `RoleEffect::PlayAtkEffect`.
  void PlayAtkEffect(MapRoleActionType action, const std::vector<Ref<BattleRole>>& defRoles,
                     RoleEffect::DefenderCallback finishCallback, int batterCount);
  float GetEffectFinishTime() const { return heroEffect->GetEffectFinishTime(heroAnim->type); }
  void SetPlayAudio(bool isPlay);

  /// Hold and resume the clip and the effects on the unit.
  void Pause() const;
  void Play() const;
  void ResumeAtkEffect() const;

  /// Destroys the effects on the unit, and stops its sounds.
  void ClearEffect() const;

  // The info anchor

  /// Makes the anchor under `uiroot`, unless there is one.
  void InitRoleInfo(Camera* battleCamera, Camera* interfaceCamera, Transform* uiroot);
  void SetRoleInfoOffset(Transform* anchor) { roleInfoPrefab = anchor; }
  void SetInfoPosition() const;

  /// Dissolves for half a second, and switches the object off.
  void Clear();

  /// Destroys the anchor and the unit.
  void Destroy() const;

  /// Null without a switcher.
  Material* SwitchMat(int index) const { return matSwitcher ? matSwitcher->SwitchMat(index) : nullptr; }

  void OnDisable() override { ClearEffect(); }

 private:
  void AfterUpdate() override { SetInfoPosition(); }

  Transform& Model() const { return heroAnim->GetTransform(); }
  RoleAudio* Sounds() const { return playAudio ? roleAudio.Get() : nullptr; }
  void StepToward(Vector3 point);
  void ForEachEffect(void (EffectInfo::*action)()) const;
  Routine ReturnToStand(MapRoleActionType anim);
  Routine Dissolve();

  int cell = 0;
  int row = 0;
  float scale = 1;
  bool playAudio = false;
  RoutineHandle animCoroutine;
  Ref<Renderer> render;
};

/// The yaw, in degrees, at which something faces along a direction.
inline float YawOf(Vector3 direction) { return Degrees(std::atan2(direction.x, direction.z)); }

}  // namespace quarn
