#pragma once

#include <optional>
#include <string>

namespace quarn {

/// The running program. The host sets the folders before anything else runs.
struct App {
  static inline std::string appFolder;   ///< The package's content; read-only.
  static inline std::string dataFolder;  ///< Writable, and kept between launches.

  /// Set once the program has been asked to end.
  static inline std::optional<int> exitCode;

  /// Ends the program after this frame.
  static void Quit(int code) { exitCode = code; }
};

}  // namespace quarn
