#pragma once

#include <memory>

#include "engine/audio/audio_clip.h"

namespace quarn {

/// A sound in the mixer's memory.
class SoundBuffer {
 public:
  explicit SoundBuffer(const Sound& sound);
  SoundBuffer(const SoundBuffer&) = delete;
  ~SoundBuffer();

  unsigned Name() const { return name; }

 private:
  unsigned name = 0;
};

/// One playing of a clip; destroying the voice ends it. One for which the mixer has no room never sounds.
class Voice {
 public:
  struct Controls {
    float gain = 1;   ///< Held to 0..1.
    float pitch = 1;  ///< A factor on the speed, held to 1/100..10.
    bool loops = false;
  };

  /// Starts to play.
  Voice(AudioClip& clip, Controls controls);
  Voice(const Voice&) = delete;
  ~Voice();

  void Apply(Controls controls) const;

  /// False once the sound has ended, or its clip has been destroyed.
  bool IsPlaying() const;

  /// Seconds into the clip.
  float Position() const;

 private:
  Ref<AudioClip> clip;
  std::shared_ptr<SoundBuffer> buffer;
  unsigned name = 0;
};

}  // namespace quarn
