/*
 * Plays the sounds of a unit's actions, each drawn by weight and started after its own delay.
 * `PlayEffect` and `PlayAtkHitEffect` both check the action's sounds, look them up with `SoundsOf`
 * and hand them to `PlayDelayed`. That draws the clip at once and leaves the waiting to the
 * `PlayAfter` routine, which shares the component's audio source. The source is set in `OnCreate`,
 * so nothing is heard before that.
 */
#include "src/presentation/battle/role_audio.h"

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_source.h"
#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/random.h"
#include "src/core/quick_acess_utils.h"
#include "src/core/yield_helper.h"
#include "src/presentation/audio/audio_manager.h"

namespace quarn {
namespace {

// The clip and the source come by value because the wait may outlast the component. Both the
// source and the manager are tested after the wait, since either may have gone in the meantime.
// The volume is read then too, so a change of setting during the delay still counts.
Routine PlayAfter(float delay, Ref<AudioClip> clip, Ref<AudioSource> source) {
  co_await Seconds(delay);
  if (!source || !AudioManager::instance) co_return;
  source->SetVolume(AudioManager::instance->EffectVolume());
  source->PlayOneShot(clip);
}

}  // namespace

QUARN_DESCRIBE(AudioEntity, Component) {
  type.Field("audioNames", &AudioEntity::audioNames, Authored);
  type.Field("weights", &AudioEntity::weights, Authored);
  type.Field("allWeight", &AudioEntity::allWeight, Authored);
}

QUARN_DESCRIBE(NormalEntity) {
  type.Field("audios", &NormalEntity::audios, Authored);
  type.Field("delay", &NormalEntity::delay, Authored);
}

QUARN_DESCRIBE(AttackEntity) {
  type.Field("roleAudios", &AttackEntity::roleAudios, Authored);
  type.Field("atkAudios", &AttackEntity::atkAudios, Authored);
  type.Field("atkHitAudios", &AttackEntity::atkHitAudios, Authored);
}

QUARN_DESCRIBE(RoleAudio, Component) {
  type.Field("attackAudio", &RoleAudio::attackAudio, Authored);
  type.Field("spec01Audio", &RoleAudio::spec01Audio, Authored);
  type.Field("spec02Audio", &RoleAudio::spec02Audio, Authored);
  type.Field("spec03Audio", &RoleAudio::spec03Audio, Authored);
  type.Field("skillAudio", &RoleAudio::skillAudio, Authored);
  type.Field("bossDieAudio", &RoleAudio::bossDieAudio, Authored);
  type.Field("bossHitAudio", &RoleAudio::bossHitAudio, Authored);
  type.Field("dieAudio", &RoleAudio::dieAudio, Authored);
  type.Field("hitAudio", &RoleAudio::hitAudio, Authored);
  // Scripts pass a trailing flag here and to the next method; it is dropped.
  type.Method("PlayEffect", [](RoleAudio& self, MapRoleActionType action, bool) { self.PlayEffect(action); });
  type.Method("PlayAtkHitEffect",
              [](RoleAudio& self, MapRoleActionType action, bool) { self.PlayAtkHitEffect(action); });
  type.Method("Stop", &RoleAudio::Stop);
}

// Walks the running sum of weights until it exceeds the draw. With weights 3 and 1 and an
// `allWeight` of 4, a draw of 2 gives the first name (3 > 2) and a draw of 3 gives the second (4 >
// 3).
AudioClip* NormalEntity::GetChip() const {
  if (!audios || audios->audioNames.empty() || !AudioManager::instance) return nullptr;
  const std::vector<std::string>& names = audios->audioNames;
  const int draw = Random::Range(0, audios->allWeight);
  // Wider than the weights, so that adding them up cannot overflow an int.
  int64_t sum = 0;
  for (int i = 0; i < std::ssize(names); ++i) {
    sum += At(audios->weights, i);
    if (sum > draw) return AudioManager::instance->GetAudioClip(names[i]);
  }
  return AudioManager::instance->GetAudioClip(names.front());
}

void RoleAudio::PlayEffect(MapRoleActionType action) const {
  // Comes before the first sound, so that a faulty template throws without having played half of
  // the pair.
  Check(action);
  const AttackEntity sounds = SoundsOf(action);
  PlayDelayed(sounds.roleAudios);
  PlayDelayed(sounds.atkAudios);
}

void RoleAudio::PlayAtkHitEffect(MapRoleActionType action) const {
  Check(action);
  PlayDelayed(SoundsOf(action).atkHitAudios);
}

void RoleAudio::Stop() const {
  if (effectAudioSource) effectAudioSource->Stop();
}

void RoleAudio::Check(MapRoleActionType action) const {
  const AttackEntity sounds = SoundsOf(action);
  for (const Ref<AudioEntity> choice :
       {sounds.roleAudios.audios, sounds.atkAudios.audios, sounds.atkHitAudios.audios}) {
    // Surplus weights are harmless, but `GetChip` reads one weight per name. The hit sounds are
    // checked too, even when the caller is about to play the other two.
    if (choice && choice->weights.size() < choice->audioNames.size()) {
      throw Error("the template {} has a sound with fewer weights than audioNames", Name());
    }
  }
}

void RoleAudio::OnCreate() { effectAudioSource = &QuickAcessUtils::CheckComponent<AudioSource>(Owner()); }

// Die and hit have a single sound, which goes in `atkAudios`; `PlayEffect` therefore finds no
// voice for them, and `PlayAtkHitEffect` finds nothing.
AttackEntity RoleAudio::SoundsOf(MapRoleActionType action) const {
  if (action == MapRoleActionType::Die) return {.atkAudios = dieAudio};
  if (action == MapRoleActionType::Hit) return {.atkAudios = hitAudio};
  // The order must follow the values of `MapRoleActionType`, which serve as the index. Actions
  // beyond `Skill` get empty sounds and stay silent.
  const AttackEntity* attacks[] = {&attackAudio, &spec01Audio, &spec02Audio, &spec03Audio, &skillAudio};
  return action <= MapRoleActionType::Skill ? *attacks[static_cast<int>(action)] : AttackEntity{};
}

void RoleAudio::PlayDelayed(const NormalEntity& sound) const {
  // The draw is made when the sound is asked for, not when it starts. Without a clip no routine is
  // started.
  if (AudioClip* clip = sound.GetChip())
    YieldHelper::StartYield(PlayAfter(sound.delay, clip, effectAudioSource));
}

}  // namespace quarn
