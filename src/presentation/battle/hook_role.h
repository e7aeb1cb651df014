#pragma once

#include <optional>

#include "src/presentation/battle/battle_role.h"
#include "src/presentation/battle/bezier.h"

namespace quarn {

/// Moves a unit's own object along a path, at a parameter that the scripts give in every frame.
class HookRole : public Component {
 public:
  Ref<BattleRole> battleRole;

  /// Takes the unit on the same object, and its place in the group, counted from 1.
  void Init(int number);
  void PlayRun() const { battleRole->PlayAnim(MapRoleActionType::Run); }

  void SetBezier(std::shared_ptr<Bezier> path, Vector3 offsetInGroup);
  void UpdateBezier(float t);

  /// For a change of pace: over the next `extraRealTime` seconds the unit walks straight to where the old
  /// pace would have brought it, and then goes back to the path.
  void AdjustBezier(float extraRealTime, float oldBezierTotalTime);

  Vector3 GetGroupInnerPos(Vector3 sp, Vector3 gdir) const {
    return BattleRole::GetGroupInnerPos(sp, station, gdir, 1);
  }

  /// Faces from its local position toward `to`.
  void UpdateRotationWithLocal(Vector3 to) const;

  static AnimationState* GetAnimationState(const Animation& animation, std::string_view name) {
    return animation.GetState(name);
  }

 private:
  Vector3 PointOnPath(float t) const;
  Vector3 AdvanceCatchUp();

  int station = 0;
  std::shared_ptr<Bezier> bezier;
  Vector3 gOffset;
  float currentT = 0;
  std::optional<Bezier> extraBezier;  ///< The catch-up, while one runs.
  float extraTime = 2;
  float extraTimeStart = 0;
};

}  // namespace quarn
