#pragma once

#include <list>
#include <optional>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/scene/component.h"

namespace quarn {

/// Plays one clip, and any number of one-shots over it, the same wherever its object is. Sounds run in real
/// time. Switching the source off ends them, and while it is off it plays nothing.
class AudioSource : public Component {
 public:
  Ref<AudioClip> clip;  ///< What the next `Play` plays.

  /// Held to 0..1. Like the pitch, it also changes the sounds in progress.
  float Volume() const { return controls.gain; }
  void SetVolume(float volume);

  /// A factor on the speed.
  float Pitch() const { return controls.pitch; }
  void SetPitch(float pitch);

  /// One-shots never loop.
  bool Loop() const { return controls.loops; }
  void SetLoop(bool on);

  /// Plays `clip` from its beginning, in place of the last `Play`.
  void Play();

  /// Plays a clip once, over whatever else sounds, at `volumeScale` times the volume. Null is ignored.
  void PlayOneShot(AudioClip* shot, float volumeScale = 1);

  /// Ends the one-shots too.
  void Stop();

  /// Whether the clip or a one-shot sounds.
  bool IsPlaying() const;

  /// Seconds into the clip; 0 while it does not play.
  float Time() const;

 private:
  struct OneShot {
    OneShot(AudioClip& clip, Voice::Controls controls, float scale) : voice(clip, controls), scale(scale) {}

    Voice voice;
    float scale;
  };

  void AfterUpdate() override;
  void OnDisable() override { Stop(); }

  Voice::Controls OneShotControls(float scale) const { return {controls.gain * scale, controls.pitch}; }
  void ApplyControls() const;

  Voice::Controls controls;
  std::optional<Voice> voice;
  std::list<OneShot> oneShots;
};

}  // namespace quarn
