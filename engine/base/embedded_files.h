#pragma once

#include <initializer_list>
#include <optional>
#include <string_view>
#include <utility>

namespace quarn {

/// The text of a repository file that the build compiled in (see `EMBED` in cmake/modules.cmake).
std::optional<std::string_view> EmbeddedFile(std::string_view path);

/// Announces files, as pairs of path and text. Only generated code makes one.
struct EmbeddedFiles {
  EmbeddedFiles(std::initializer_list<std::pair<const std::string_view, std::string_view>> files);
};

}  // namespace quarn
