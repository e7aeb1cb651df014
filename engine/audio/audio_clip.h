#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/assets/asset.h"

namespace quarn {

class SoundBuffer;

/// Decoded sound, always in two channels, so that mono and stereo files are equally loud.
struct Sound {
  int sampleRate = 1;
  std::vector<int16_t> samples;  ///< Left and right in turn.

  float Seconds() const { return static_cast<float>(samples.size()) / 2 / static_cast<float>(sampleRate); }
};

/// A ".wav" or ".ogg" file of one or two channels, decoded whole. Destroying it ends its sounds.
class AudioClip : public Asset {
 public:
  explicit AudioClip(std::shared_ptr<const Sound> sound)
      : length(sound->Seconds()), sound(std::move(sound)) {}

  /// In seconds.
  float Length() const { return length; }

  /// The mixer's copy of the sound, which takes the place of ours when the clip first plays.
  const std::shared_ptr<SoundBuffer>& Buffer();

 private:
  void Dispose() override;

  float length;
  std::shared_ptr<const Sound> sound;
  std::shared_ptr<SoundBuffer> buffer;
};

}  // namespace quarn
