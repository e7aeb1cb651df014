/*
 * Keeps one table from path to text, which constructing an `EmbeddedFiles` fills and
 * `EmbeddedFile` searches. It holds views, so the texts must outlive it.
 */
#include "engine/base/embedded_files.h"

#include <map>

namespace quarn {
namespace {

std::map<std::string_view, std::string_view>& Texts() {
  // Made on first use, so objects constructed during static initialisation can already fill it.
  static std::map<std::string_view, std::string_view> texts;
  return texts;
}

}  // namespace

std::optional<std::string_view> EmbeddedFile(std::string_view path) {
  const auto found = Texts().find(path);
  if (found == Texts().end()) return std::nullopt;
  return found->second;
}

EmbeddedFiles::EmbeddedFiles(
    std::initializer_list<std::pair<const std::string_view, std::string_view>> files) {
  Texts().insert(files);
}

}  // namespace quarn
