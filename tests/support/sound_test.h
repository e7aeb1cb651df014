#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_mixer.h"
#include "engine/base/maths.h"
#include "tests/support/engine_test.h"

namespace quarn {

/// The bytes of a 16-bit WAV file; a stereo one takes left and right samples in turn.
inline std::string WavFile(const std::vector<float>& levels, int channels = 1,
                           int rate = AudioMixer::kSampleRate) {
  const auto bytes = [](auto number) {
    return std::string(reinterpret_cast<const char*>(&number), sizeof number);
  };
  std::string data;
  for (float level : levels) data += bytes(static_cast<int16_t>(RoundToInt(level * INT16_MAX)));
  const auto size = static_cast<int32_t>(data.size());
  return "RIFF" + bytes(36 + size) + "WAVEfmt " + bytes(16) + bytes(int16_t{1}) +
         bytes(static_cast<int16_t>(channels)) + bytes(rate) + bytes(rate * channels * 2) +
         bytes(static_cast<int16_t>(channels * 2)) + bytes(int16_t{16}) + "data" + bytes(size) + data;
}

/// A sound that holds one level on each side, so that any sample of a mix shows how loud it plays.
inline std::string SteadyWav(float seconds, float left, float right) {
  std::vector<float> levels;
  for (int i = 0; i < RoundToInt(seconds * AudioMixer::kSampleRate); ++i)
    levels.insert(levels.end(), {left, right});
  return WavFile(levels, 2);
}

/// The engine with an ear on the real mix.
class SoundTest : public EngineTest {
 protected:
  ~SoundTest() override { AudioMixer::onMixed.RemoveListener(ear); }

  /// Runs a frame, and expects its mix to end at these levels.
  testing::AssertionResult Hears(float left, float right, float tolerance = 0.005f) {
    Frames();
    const Vector2 heard{mix[mix.size() - 2], mix.back()};
    if (std::abs(heard.x - left) <= tolerance && std::abs(heard.y - right) <= tolerance)
      return testing::AssertionSuccess();
    return testing::AssertionFailure() << "heard " << heard.x << " and " << heard.y;
  }

  std::vector<float> mix{0, 0};  ///< Of the last frame; silence until the mixer opens.

 private:
  const ListenerId ear = AudioMixer::onMixed.AddListener(
      [this](std::span<const float> samples) { mix.assign(samples.begin(), samples.end()); });
};

}  // namespace quarn
