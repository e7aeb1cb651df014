#pragma once

#include <string>
#include <unordered_map>

#include "src/presentation/audio/audio_parts.h"

namespace quarn {

/// The game's one audio front: clips by name, a channel for effects and one for a loop, music that
/// cross-fades, and the player's stored volumes. Playing a name that is not registered does nothing.
class AudioManager : public Component {
 public:
  /// The newest manager, unless the scripts have set another; empty when the scene has none.
  static inline Ref<AudioManager> instance;

  /// A prefix that look-ups try first, for a language's own voices for instance.
  static inline std::string preName;

  Ref<AudioVolumeController> avController;  ///< Without one, using a volume is an error.
  float fadeTime = 2;                       ///< Seconds of game time for every fade of the music.

  /// Registers the clips of the object's `AudioClipPrefab`. A name keeps its first clip while that exists.
  void AddClips(const SceneObject* object);
  AudioClip* GetAudioClip(const std::string& name) const;

  /// Plays over the effects in progress, unless the last of them has a higher level. It sounds at the square
  /// of `EffectVolume() * volume`, which the content is mixed for.
  void PlayEffect(const std::string& name, float volume, int level);

  /// By the same rule of levels, but in place of the effects in progress, and not squared.
  void PlayEffectStopPrev(const std::string& name, float volume, int level);

  void PlayEffectLoop(const std::string& name, float volume);
  void StopEffectLoop() { effectLoopAudioSource->Stop(); }

  /// Cross-fades to the clip, unless that is the current music already, sounding or not. During a pause the
  /// new music stays silent.
  void PlayMusic(const std::string& name);
  void StopMusic() { currMusicAudioSource->Stop(); }

  /// Fade the music out and in again; it plays on meanwhile.
  void PauseMusic();
  void RestartMusic();

  /// Reading gives the player's volume times the controller's factor and the rate; writing sets, and stores,
  /// the player's volume alone. A new music volume ends every fade; during a pause the music stays silent,
  /// and takes the new volume when it resumes.
  float SoundVolume() const { return mGlobalVolume * avController->musicVolume * mRateVolume; }
  void SetSoundVolume(float volume);
  float EffectVolume() const { return mGlobalEffectVolume * avController->effectVolume * mRateVolume; }
  void SetEffectVolume(float volume);

  /// A factor on both volumes, which is not stored.
  float RateVolume() const { return mRateVolume; }
  void SetRateVolume(float rate);

 private:
  enum class FadeTo { Silence, MusicVolume };

  void OnCreate() override;

  AudioClip* FindClip(const std::string& name) const;
  AudioClip* ClaimEffectChannel(const std::string& name, float volume, int level);
  void ApplySoundVolume(float volume);
  void ApplyEffectVolume(float volume);

  void FadeCurrentMusic(FadeTo target);
  Routine FadeOutAndStop(Ref<AudioSource> source);
  Routine Fade(Ref<AudioSource> source, FadeTo target);

  float mGlobalVolume = 1;
  float mGlobalEffectVolume = 1;
  float mRateVolume = 1;
  Ref<AudioSource> effectAudioSource;
  Ref<AudioSource> effectLoopAudioSource;
  std::unordered_map<std::string, Ref<AudioClip>> clipMap;
  Ref<AudioSource> currMusicAudioSource;
  Ref<AudioSource> fadeMusicAudioSource;  ///< The outgoing music.
  bool bgPause = false;
  int effectLevel = 1;

  // One fade for each music source, so that two never pull at the same volume.
  RoutineHandle currentFade;
  RoutineHandle outgoingFade;
};

}  // namespace quarn
