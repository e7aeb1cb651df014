/*
 * Gives a test a folder of its own under the system's temporary one and deletes it with its
 * contents at the end.
 */
#include "tests/support/scratch_folder.h"

#include <cstdlib>
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace quarn {

ScratchFolder::ScratchFolder() : path(std::filesystem::temp_directory_path() / "quarn-XXXXXX") {
  // `mkdtemp` replaces the X's inside `path` itself.
  if (!mkdtemp(path.data())) throw Error("cannot create {}", path);
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error code keeps a failed removal from throwing out of the destructor.
  std::filesystem::remove_all(path, ignored);
}

std::string ScratchFolder::operator/(std::string_view name) const { return JoinPath(path, name); }

std::string ScratchFolder::Write(std::string_view name, std::string_view bytes) const {
  std::string file = *this / name;
  CreateFolder(std::string(FolderOf(file)));
  WriteFile(file, bytes);
  return file;
}

}  // namespace quarn
