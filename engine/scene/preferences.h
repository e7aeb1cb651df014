#pragma once

#include <string>

namespace quarn {

/// The player's choices, kept between launches in a file of the data folder. A change is in the file when the
/// call returns, so it survives a kill. A file that cannot be read or written is logged, and the game goes
/// on.
struct Preferences {
  static float GetFloat(const std::string& key, float fallback);

  /// A value that is not finite is an error.
  static void SetFloat(const std::string& key, float value);
};

}  // namespace quarn
