#pragma once

#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "src/presentation/battle/map_role_action_type.h"

namespace quarn {

class AudioClip;
class AudioSource;

/// A weighted choice among the names of clips that the audio manager knows.
class AudioEntity : public Component {
 public:
  std::vector<std::string> audioNames;
  std::vector<int> weights;  ///< Parallel to the names.
  int allWeight = 0;         ///< The range of the draw; one beyond the weights' sum picks the first name.
};

/// One sound of an action.
struct NormalEntity {
  Ref<AudioEntity> audios;
  float delay = 0;  ///< Seconds of game time.

  /// Draws a clip; null when there is none.
  AudioClip* GetChip() const;
};

/// The sounds of an attack.
struct AttackEntity {
  NormalEntity roleAudios;  ///< The voice.
  NormalEntity atkAudios;
  NormalEntity atkHitAudios;
};

/// The sounds of a unit's actions. One that is waiting for its delay plays even after `Stop`.
class RoleAudio : public Component {
 public:
  AttackEntity attackAudio;
  AttackEntity spec01Audio;
  AttackEntity spec02Audio;
  AttackEntity spec03Audio;
  AttackEntity skillAudio;
  NormalEntity bossDieAudio;  ///< This and the next are kept for the template.
  NormalEntity bossHitAudio;
  NormalEntity dieAudio;
  NormalEntity hitAudio;

  /// The action's voice and its sound.
  void PlayEffect(MapRoleActionType action) const;
  void PlayAtkHitEffect(MapRoleActionType action) const;
  void Stop() const;

  /// An error, which names the template, when a sound of the action has fewer weights than names.
  void Check(MapRoleActionType action) const;

 private:
  void OnCreate() override;

  AttackEntity SoundsOf(MapRoleActionType action) const;
  void PlayDelayed(const NormalEntity& sound) const;

  Ref<AudioSource> effectAudioSource;
};

}  // namespace quarn
