#include "src/presentation/audio/audio_manager.h"

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/preferences.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

constexpr const char* kMusicPreference = "mGlobalVolume";
constexpr const char* kEffectPreference = "mGlobalEffectVolume";

}  // namespace

QUARN_DESCRIBE(AudioManager, Component) {
  using Self = AudioManager;
  type.StaticField("instance", &Self::instance, Scripts);
  type.StaticField("preName", &Self::preName, Scripts);
  type.Field("avController", &Self::avController, Authored | Scripts);
  type.Field("fadeTime", &Self::fadeTime, Authored | Scripts);
  type.Property("soundVolume", &Self::SoundVolume, &Self::SetSoundVolume, Scripts);
  type.Property("effectVolume", &Self::EffectVolume, &Self::SetEffectVolume, Scripts);
  type.Property("rateVolume", &Self::RateVolume, &Self::SetRateVolume, Scripts);
  type.Method("AddClips", &Self::AddClips);
  type.Method("GetAudioClip", &Self::GetAudioClip);
  type.Method("PlayEffect", &Self::PlayEffect);
  type.Method("PlayEffectStopPrev", &Self::PlayEffectStopPrev);
  type.Method("PlayEffectLoop", &Self::PlayEffectLoop);
  type.Method("StopEffectLoop", &Self::StopEffectLoop);
  type.Method("PlayMusic", &Self::PlayMusic);
  type.Method("StopMusic", &Self::StopMusic);
  type.Method("PauseMusic", &Self::PauseMusic);
  type.Method("RestartMusic", &Self::RestartMusic);
}

void AudioManager::OnCreate() {
  instance = this;
  mGlobalVolume = Preferences::GetFloat(kMusicPreference, 1);
  mGlobalEffectVolume = Preferences::GetFloat(kEffectPreference, 1);
  for (Ref<AudioSource>* source :
       {&effectAudioSource, &effectLoopAudioSource, &currMusicAudioSource, &fadeMusicAudioSource}) {
    *source = &Owner().AddComponent<AudioSource>();
  }
}

void AudioManager::AddClips(const SceneObject* object) {
  const AudioClipPrefab* carrier = object ? object->GetComponent<AudioClipPrefab>() : nullptr;
  if (!carrier) return;
  for (const Ref<AudioClip> clip : carrier->audioClips) {
    if (clip && !FindClip(clip->name)) clipMap[clip->name] = clip;
  }
}

AudioClip* AudioManager::GetAudioClip(const std::string& name) const {
  AudioClip* prefixed = FindClip(preName + name);
  return prefixed ? prefixed : FindClip(name);
}

AudioClip* AudioManager::FindClip(const std::string& name) const {
  const auto found = clipMap.find(name);
  return found == clipMap.end() ? nullptr : found->second.Get();
}

void AudioManager::PlayEffect(const std::string& name, float volume, int level) {
  if (AudioClip* clip = ClaimEffectChannel(name, volume, level)) {
    effectAudioSource->PlayOneShot(clip, effectAudioSource->Volume());
  }
}

void AudioManager::PlayEffectStopPrev(const std::string& name, float volume, int level) {
  if (AudioClip* clip = ClaimEffectChannel(name, volume, level)) {
    effectAudioSource->Stop();
    effectAudioSource->clip = clip;
    effectAudioSource->Play();
  }
}

/// Readies the channel and gives the clip; null when there is none, or a more important effect sounds.
AudioClip* AudioManager::ClaimEffectChannel(const std::string& name, float volume, int level) {
  AudioClip* clip = GetAudioClip(name);
  if (!clip || (effectAudioSource->IsPlaying() && level < effectLevel)) return nullptr;
  effectAudioSource->SetVolume(EffectVolume() * volume);
  effectAudioSource->SetPitch(1);
  effectLevel = level;
  return clip;
}

void AudioManager::PlayEffectLoop(const std::string& name, float volume) {
  AudioClip* clip = GetAudioClip(name);
  if (!clip) return;
  AudioSource& source = *effectLoopAudioSource;
  source.Stop();
  source.SetLoop(true);
  source.SetPitch(1);
  source.SetVolume(EffectVolume() * volume);
  source.clip = clip;
  source.Play();
}

void AudioManager::PlayMusic(const std::string& name) {
  AudioClip* clip = GetAudioClip(name);
  const AudioClip* current = currMusicAudioSource->clip;
  if (!clip || (current && current->name == name)) return;

  std::swap(currMusicAudioSource, fadeMusicAudioSource);
  StopRoutine(outgoingFade);
  outgoingFade = StartRoutine(FadeOutAndStop(fadeMusicAudioSource));

  AudioSource& source = *currMusicAudioSource;
  source.clip = clip;
  source.SetLoop(true);
  source.SetVolume(0);
  source.Play();
  FadeCurrentMusic(bgPause ? FadeTo::Silence : FadeTo::MusicVolume);
}

void AudioManager::PauseMusic() {
  if (!std::exchange(bgPause, true)) FadeCurrentMusic(FadeTo::Silence);
}

void AudioManager::RestartMusic() {
  if (std::exchange(bgPause, false)) FadeCurrentMusic(FadeTo::MusicVolume);
}

void AudioManager::FadeCurrentMusic(FadeTo target) {
  StopRoutine(currentFade);
  currentFade = StartRoutine(Fade(currMusicAudioSource, target));
}

Routine AudioManager::FadeOutAndStop(Ref<AudioSource> source) {
  co_await Fade(source, FadeTo::Silence);
  source->Stop();
}

Routine AudioManager::Fade(Ref<AudioSource> source, FadeTo target) {
  const double start = Time::time;
  const float from = source->Volume();
  while (true) {
    const float t = fadeTime > 0 ? static_cast<float>(Time::time - start) / fadeTime : 1;
    source->SetVolume(Lerp(from, target == FadeTo::Silence ? 0 : SoundVolume(), t));
    if (t >= 1) co_return;
    co_await EndOfFrame();
  }
}

void AudioManager::SetSoundVolume(float volume) {
  if (volume != mGlobalVolume) ApplySoundVolume(volume);
}

void AudioManager::SetEffectVolume(float volume) {
  if (volume != mGlobalEffectVolume) ApplyEffectVolume(volume);
}

void AudioManager::SetRateVolume(float rate) {
  if (rate == mRateVolume) return;
  mRateVolume = rate;
  ApplySoundVolume(mGlobalVolume);
  ApplyEffectVolume(mGlobalEffectVolume);
}

void AudioManager::ApplySoundVolume(float volume) {
  Preferences::SetFloat(kMusicPreference, volume);
  mGlobalVolume = volume;
  StopAllRoutines();
  fadeMusicAudioSource->Stop();
  // Paused music stays silent, as music chosen during the pause does; the resume fades to the new volume.
  currMusicAudioSource->SetVolume(bgPause ? 0 : SoundVolume());
}

void AudioManager::ApplyEffectVolume(float volume) {
  Preferences::SetFloat(kEffectPreference, volume);
  mGlobalEffectVolume = volume;
  effectLoopAudioSource->SetVolume(EffectVolume());
}

}  // namespace quarn
