#pragma once

#include <string>
#include <string_view>

namespace quarn {

/// A new temporary folder, removed with all that it holds when this ends.
class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ~ScratchFolder();

  /// The full path of something inside.
  std::string operator/(std::string_view name) const;

  /// Writes a file, and the folders above it; gives its full path.
  std::string Write(std::string_view name, std::string_view bytes) const;

 private:
  std::string path;
};

}  // namespace quarn
