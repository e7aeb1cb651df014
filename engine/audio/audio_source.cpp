#include "engine/audio/audio_source.h"

#include <algorithm>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(AudioSource, Component) {
  type.Field("clip", &AudioSource::clip, Authored | Scripts);
  type.Property("volume", &AudioSource::Volume, &AudioSource::SetVolume, Authored | Scripts);
  type.Property("pitch", &AudioSource::Pitch, &AudioSource::SetPitch, Authored | Scripts);
  type.Property("loop", &AudioSource::Loop, &AudioSource::SetLoop, Authored | Scripts);
  type.Property("isPlaying", &AudioSource::IsPlaying);
  type.Property("time", &AudioSource::Time);
  type.Method("Play", &AudioSource::Play);
  type.Method("PlayOneShot", &AudioSource::PlayOneShot);
  type.Method("PlayOneShot", [](AudioSource& self, AudioClip* shot) { self.PlayOneShot(shot); });
  type.Method("Stop", &AudioSource::Stop);
}

void AudioSource::SetVolume(float volume) {
  controls.gain = Clamp01(volume);
  ApplyControls();
}

void AudioSource::SetPitch(float pitch) {
  controls.pitch = pitch;
  ApplyControls();
}

void AudioSource::SetLoop(bool on) {
  controls.loops = on;
  ApplyControls();
}

void AudioSource::Play() {
  voice.reset();
  if (clip && IsActiveAndEnabled()) voice.emplace(*clip, controls);
}

void AudioSource::PlayOneShot(AudioClip* shot, float volumeScale) {
  if (shot && IsActiveAndEnabled()) oneShots.emplace_back(*shot, OneShotControls(volumeScale), volumeScale);
}

void AudioSource::Stop() {
  voice.reset();
  oneShots.clear();
}

bool AudioSource::IsPlaying() const {
  return (voice && voice->IsPlaying()) ||
         std::ranges::any_of(oneShots, [](const OneShot& shot) { return shot.voice.IsPlaying(); });
}

float AudioSource::Time() const { return voice ? voice->Position() : 0; }

/// Gives the voices that are over back to the mixer.
void AudioSource::AfterUpdate() {
  if (voice && !voice->IsPlaying()) voice.reset();
  oneShots.remove_if([](const OneShot& shot) { return !shot.voice.IsPlaying(); });
}

void AudioSource::ApplyControls() const {
  if (voice) voice->Apply(controls);
  for (const OneShot& shot : oneShots) shot.voice.Apply(OneShotControls(shot.scale));
}

}  // namespace quarn
