#include "engine/audio/audio_mixer.h"

#define AL_ALEXT_PROTOTYPES
#include <AL/alc.h>
#include <AL/alext.h>

#include <memory>
#include <optional>
#include <vector>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/base/maths.h"
#include "engine/base/scoped.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

constexpr int kChannels = 2;
constexpr int kMaxVoices = 256;

/// Bounds the work of a frame that stands for a very long time.
constexpr double kLongestMixSeconds = 60;

class Output {
 public:
  Output() {
    if (!AudioMixer::isHeadless) {
      constexpr ALCint kSpeaker[] = {ALC_MONO_SOURCES, kMaxVoices, 0};
      if (Start(alcOpenDevice(nullptr), kSpeaker)) return;
      LogWarning("there is no sound device: the game runs silently");
    }
    constexpr ALCint kMemory[] = {ALC_MONO_SOURCES,
                                  kMaxVoices,
                                  ALC_FREQUENCY,
                                  AudioMixer::kSampleRate,
                                  ALC_FORMAT_CHANNELS_SOFT,
                                  ALC_STEREO_SOFT,
                                  ALC_FORMAT_TYPE_SOFT,
                                  ALC_FLOAT_SOFT,
                                  0};
    isInMemory = true;
    if (!Start(alcLoopbackOpenDeviceSOFT(nullptr), kMemory)) throw Error("cannot start the sound mixer");
  }

  ~Output() { alcMakeContextCurrent(nullptr); }

  void SetPaused(bool on) {
    if (!isInMemory) (on ? alcDevicePauseSOFT : alcDeviceResumeSOFT)(device.get());
  }

  /// A sound device mixes on a thread of its own, and needs none of this.
  void Mix(double seconds) {
    if (!isInMemory) return;
    samplesDue += Clamp(seconds, 0.0, kLongestMixSeconds) * AudioMixer::kSampleRate;
    const int count = RoundToInt(samplesDue);
    samplesDue -= count;
    mix.assign(static_cast<size_t>(count) * kChannels, 0);
    if (count > 0 && !AudioMixer::IsPaused()) alcRenderSamplesSOFT(device.get(), mix.data(), count);
    AudioMixer::onMixed(mix);
  }

 private:
  bool Start(ALCdevice* opened, const ALCint* attributes) {
    context.reset();
    device.reset(opened);
    if (device) context.reset(alcCreateContext(device.get(), attributes));
    return context && alcMakeContextCurrent(context.get());
  }

  std::unique_ptr<ALCdevice, FreeWith<alcCloseDevice>> device;
  std::unique_ptr<ALCcontext, FreeWith<alcDestroyContext>> context;
  bool isInMemory = false;
  double samplesDue = 0;
  std::vector<float> mix;
};

std::optional<Output> output;
bool isPaused = false;

const FrameTask kMixFrame(FramePhase::Sound, [] {
  if (output) output->Mix(Time::unscaledDeltaTime);
});

const FrameTask kCloseOutput(FramePhase::Shutdown, [] {
  output.reset();
  isPaused = false;
});

}  // namespace

QUARN_DESCRIBE(AudioMixer) { type.StaticProperty("pause", &AudioMixer::IsPaused, &AudioMixer::SetPaused); }

bool AudioMixer::IsPaused() { return isPaused; }

void AudioMixer::SetPaused(bool on) {
  isPaused = on;
  if (output) output->SetPaused(on);
}

void AudioMixer::Open() {
  if (!output) output.emplace().SetPaused(isPaused);
}

}  // namespace quarn
