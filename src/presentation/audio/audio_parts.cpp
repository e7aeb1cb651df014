#include "src/presentation/audio/audio_parts.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(AudioVolumeController, Component) {
  type.Field("effectVolume", &AudioVolumeController::effectVolume, Authored | Scripts);
  type.Field("musicVolume", &AudioVolumeController::musicVolume, Authored | Scripts);
}

QUARN_DESCRIBE(AudioClipPrefab, Component) {
  type.Field("audioClips", &AudioClipPrefab::audioClips, Authored | Scripts);
  type.Method("Init", &AudioClipPrefab::Init);
  type.Method("Get", &AudioClipPrefab::Get);
}

QUARN_DESCRIBE(AudioSourcePrefab, Component) {
  type.Field("audioSource", &AudioSourcePrefab::audioSource, Authored | Scripts);
}

void AudioClipPrefab::Init() {
  map.clear();
  for (const Ref<AudioClip> clip : audioClips) {
    if (clip && !map.emplace(clip->name, clip).second) {
      throw Error("{}: duplicate key {} among the audio clips", Name(), clip->name);
    }
  }
}

AudioClip* AudioClipPrefab::Get(const std::string& key) const {
  const auto found = map.find(key);
  return found == map.end() ? nullptr : found->second.Get();
}

void AudioSourcePrefab::OnCreate() {
  if (!audioSource) audioSource = Owner().GetComponent<AudioSource>();
}

}  // namespace quarn
