#pragma once

#include <optional>
#include <string>
#include <vector>

namespace quarn {

/// The running program. The host sets the folders before anything else runs.
struct App {
  static inline std::string appFolder;   ///< The package's content; read-only.
  static inline std::string dataFolder;  ///< Writable, and kept between launches.

  /// Set once the program has been asked to end.
  static inline std::optional<int> exitCode;

  /// Ends the program after this frame.
  static void Quit(int code) { exitCode = code; }

  /// Set while the game's start-up scripts have failed: the program then ends with 1, unless it is asked for
  /// a code. A restart whose scripts start well clears it.
  static inline bool hasFailedToStart = false;

  /// Saves the next frame that is drawn, which is this one unless its drawing is over, as a PNG. A relative
  /// path starts at the data folder.
  static void SaveScreenshot(const std::string& path);

  /// The files that are waiting for that frame.
  static inline std::vector<std::string> screenshotsDue;
};

}  // namespace quarn
