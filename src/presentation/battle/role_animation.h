#pragma once

#include "engine/motion/clip_player.h"
#include "src/presentation/battle/map_role_action_type.h"

namespace quarn {

/// Plays a unit's actions as clips of its model. Its own transform is the model, which is what moves.
class RoleAnimation : public Component {
 public:
  Ref<Animation> anim;

  /// The action last played, and the one to begin with. Templates call it "action", since "type" names the
  /// class.
  MapRoleActionType type = MapRoleActionType::Attack;
  int dir = 0;  ///< Kept for the template.
  bool isLoop = true;

  /// `loop` 1 loops, 0 plays once, -1 follows the action's own rule, and any other value keeps `isLoop`.
  /// Without a clip for the action, the previous clip plays on.
  void PlayAnim(MapRoleActionType action, int loop);

  bool HasAnimType(MapRoleActionType action) const { return StateOf(action) != nullptr; }
  bool IsPlaying() const { return anim && anim->IsPlaying(); }

  /// The seconds left of the action's clip: 0 without one, and infinite while it is paused.
  float GetAnimTime(MapRoleActionType action) const;
  float GetAnimFinishTime() const { return GetAnimTime(type); }

  /// Hold and resume the current clip.
  void Pause() const;
  void Play() const;

  /// Waits for the end of a clip that plays once.
  Routine YieldWaitFinish();

 private:
  void OnCreate() override;

  /// Null when the model has no clip for the action.
  AnimationState* StateOf(MapRoleActionType action) const;
};

}  // namespace quarn
