#include "engine/device/host.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/assets/authored_reader.h"
#include "engine/assets/settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/files.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/random.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"

namespace quarn {
namespace {

/// Holds the frames to 60 a second, and measures them.
class FramePacer {
 public:
  /// Sleeps until the next frame is due, and gives the seconds since the last.
  float NextDelta() {
    std::this_thread::sleep_until(due);
    const Clock::time_point now = Clock::now();
    due = std::max(due + kPeriod, now);
    return std::min(std::chrono::duration<float>(now - std::exchange(last, now)).count(), kLongestDelta);
  }

 private:
  using Clock = std::chrono::steady_clock;

  static constexpr std::chrono::nanoseconds kPeriod{1'000'000'000 / 60};

  /// After a long stall the game goes on from where it was, instead of leaping ahead.
  static constexpr float kLongestDelta = 1.0f / 3;

  Clock::time_point due = Clock::now();
  Clock::time_point last = due - kPeriod;
};

}  // namespace

Host::Host(HostOptions hostOptions) : options(std::move(hostOptions)) {
  CreateFolder(options.dataFolder);
  App::appFolder = std::filesystem::canonical(options.appFolder);
  App::dataFolder = std::filesystem::canonical(options.dataFolder);
  App::exitCode.reset();
  Settings::Use(Settings::Read(App::appFolder));
  Screen::SetDisplaySize(options.screenWidth, options.screenHeight);
  Time::isFixedStep = options.step.has_value();
  AudioMixer::isHeadless = options.isHeadless;
  Random::Seed(Time::isFixedStep ? 1 : std::random_device()());
  if (!options.inputFile.empty()) inputScript = InputScript(ReadFile(options.inputFile), options.inputFile);

  FrameLoop::buildScene = &BuildFirstScene;
  BuildFirstScene();
}

Host::~Host() { FrameLoop::Shutdown(); }

int Host::Run() {
  FramePacer pacer;
  for (int64_t frame = 0; !App::exitCode && (!options.frames || frame < *options.frames); ++frame) {
    Step(options.step ? *options.step : pacer.NextDelta());
  }
  return App::exitCode.value_or(0);
}

void Host::Step(float realDelta) {
  inputScript.PostUpTo(Time::frameCount + 1);
  FrameLoop::Step(realDelta);
}

}  // namespace quarn
