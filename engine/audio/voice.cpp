#include "engine/audio/voice.h"

#include <AL/al.h>
#include <AL/alext.h>

#include <span>

#include "engine/audio/audio_mixer.h"
#include "engine/base/maths.h"

namespace quarn {
namespace {

constexpr float kLowestPitch = 0.01f;
constexpr float kHighestPitch = 10;

}  // namespace

SoundBuffer::SoundBuffer(const Sound& sound) {
  AudioMixer::Open();
  alGenBuffers(1, &name);
  const auto size = static_cast<ALsizei>(std::span(sound.samples).size_bytes());
  alBufferData(name, AL_FORMAT_STEREO16, sound.samples.data(), size, sound.sampleRate);
}

SoundBuffer::~SoundBuffer() { alDeleteBuffers(1, &name); }

Voice::Voice(AudioClip& played, Controls controls) : clip(&played), buffer(played.Buffer()) {
  // An empty clip is over at once, and must not be looped.
  if (played.Length() > 0) alGenSources(1, &name);
  if (!name) return;
  alSourcei(name, AL_BUFFER, static_cast<ALint>(buffer->Name()));
  alSourcei(name, AL_DIRECT_CHANNELS_SOFT, AL_TRUE);
  Apply(controls);
  alSourcePlay(name);
}

Voice::~Voice() {
  if (name) alDeleteSources(1, &name);
}

void Voice::Apply(Controls controls) const {
  if (!name) return;
  alSourcef(name, AL_GAIN, Clamp01(controls.gain));
  alSourcef(name, AL_PITCH, Clamp(controls.pitch, kLowestPitch, kHighestPitch));
  alSourcei(name, AL_LOOPING, controls.loops);
}

bool Voice::IsPlaying() const {
  ALint state = AL_STOPPED;
  if (name && clip) alGetSourcei(name, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

float Voice::Position() const {
  float seconds = 0;
  if (name) alGetSourcef(name, AL_SEC_OFFSET, &seconds);
  return seconds;
}

}  // namespace quarn
