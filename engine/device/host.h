#pragma once

#include <optional>
#include <string>

#include "engine/device/input_script.h"
#include "engine/device/window.h"

namespace quarn {

struct HostOptions {
  std::string appFolder;
  std::string dataFolder;
  int screenWidth = 900;
  int screenHeight = 1600;
  bool isHeadless = false;
  std::optional<int> frames;  ///< Ends after this many.
  std::optional<float> step;  ///< Fixes the frame delta, in seconds, and runs unthrottled.
  std::string inputFile;
  std::string screenshotFile;  ///< Receives the last frame. Its folder is made before the first.
};

/// The engine in a process: sets it up for an app folder, builds the first scene, runs frames and shuts it
/// down.
class Host {
 public:
  explicit Host(HostOptions options);
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;
  ~Host();

  /// Runs frames until `App::Quit` or the frame limit, and gives the exit code.
  int Run();

  /// Runs one frame that stands for `realDelta` seconds.
  void Step(float realDelta);

 private:
  void SaveLastScreenshots() const;

  HostOptions options;
  InputScript inputScript;
  std::optional<Window> window;  ///< A headless run opens it when it first draws.
};

}  // namespace quarn
