#include "engine/device/host.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <random>
#include <thread>

#include "engine/assets/authored_reader.h"
#include "engine/assets/settings.h"
#include "engine/audio/audio_mixer.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/render/gl/device.h"
#include "engine/render/scene_drawer.h"
#include "engine/scene/app.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/random.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "engine/web/web_request.h"

namespace quarn {
namespace {

/// Web requests have their budgets in game time, which an unthrottled run would use up before any server
/// could answer. So while one is under way, a frame takes this share of its step in real time.
constexpr float kWebWaitShare = 0.25f;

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

/// Refuses, before anything is made on disk, a screenshot that could not be saved: it then fails before the
/// game has run, and leaves nothing.
void CheckScreenshotPath(const std::string& file) {
  const std::string_view name = FileName(file);
  if (name.empty() || name == "." || name == ".." || FolderExists(file))
    throw Error("cannot save the screenshot {}: it names a folder", file);
  // The missing folders are made later, which a file in their way would stop.
  std::string above(FolderOf(file));
  std::error_code ignored;
  while (!above.empty() && !std::filesystem::exists(above, ignored)) above = FolderOf(above);
  if (!above.empty() && !FolderExists(above))
    throw Error("cannot save the screenshot {}: {} is not a folder", file, above);
}

void CreateFolderFor(const std::string& file) {
  const std::string folder(FolderOf(file));
  try {
    if (!folder.empty()) CreateFolder(folder);
  } catch (const std::exception& error) {
    throw Error("cannot save the screenshot {}: {}", file, error.what());
  }
}

}  // namespace

Host::Host(HostOptions hostOptions) : options(std::move(hostOptions)) {
  // All that may refuse the start comes before the folders are made, so that a refused one leaves nothing.
  if (!options.screenshotFile.empty()) CheckScreenshotPath(options.screenshotFile);
  App::appFolder = std::filesystem::canonical(options.appFolder);
  Settings::Use(Settings::Read(App::appFolder));
  if (!options.inputFile.empty()) inputScript = InputScript(ReadFile(options.inputFile), options.inputFile);
  Screen::SetDisplaySize(options.screenWidth, options.screenHeight);
  if (!options.isHeadless) window.emplace(false);
  CreateFolder(options.dataFolder);
  if (!options.screenshotFile.empty()) CreateFolderFor(options.screenshotFile);
  App::dataFolder = std::filesystem::canonical(options.dataFolder);
  App::exitCode.reset();
  App::hasFailedToStart = false;
  Time::isFixedStep = options.step.has_value();
  AudioMixer::isHeadless = options.isHeadless;
  Random::Seed(Time::isFixedStep ? 1 : std::random_device()());

  gl::Device::openContext = [this] {
    if (!window) window.emplace(true);
  };
  SceneDrawer::drawsQuittingFrame = !options.screenshotFile.empty();

  FrameLoop::buildScene = &BuildFirstScene;
  BuildFirstScene();
}

Host::~Host() {
  FrameLoop::Shutdown();
  gl::Device::openContext = nullptr;
  App::screenshotsDue.clear();
}

int Host::Run() {
  FramePacer pacer;
  for (int64_t frame = 0; !App::exitCode && (!options.frames || frame < *options.frames); ++frame) {
    if (frame + 1 == options.frames && !options.screenshotFile.empty()) SceneDrawer::RequestFrame();
    if (options.step)
      WebRequest::WaitForAll(std::chrono::duration<float>(std::min(*options.step, 1.0f) * kWebWaitShare));
    Step(options.step ? *options.step : pacer.NextDelta());
  }
  SaveLastScreenshots();
  return App::exitCode.value_or(App::hasFailedToStart ? 1 : 0);
}

void Host::Step(float realDelta) {
  inputScript.PostUpTo(Time::frameCount + 1);
  if (options.isHeadless) return FrameLoop::Step(realDelta);

  window->PollEvents();
  SceneDrawer::RequestFrame();
  FrameLoop::Step(realDelta);
  window->Present(SceneDrawer::Picture());
}

void Host::SaveLastScreenshots() const {
  const bool isWanted = !options.screenshotFile.empty();
  // The game may have quit, or asked for a screenshot, after the frame's drawing.
  if (!App::screenshotsDue.empty() || (isWanted && !SceneDrawer::IsUpToDate())) SceneDrawer::DrawNow();
  if (isWanted) WriteFile(options.screenshotFile, SceneDrawer::ReadPicture().EncodePng());
}

}  // namespace quarn
