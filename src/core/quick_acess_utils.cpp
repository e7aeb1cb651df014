#include "src/core/quick_acess_utils.h"

#include <fmt/chrono.h>

#include <filesystem>

#include "engine/base/c_stack.h"
#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/log.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;

void DeleteFilesBelow(const std::string& folder) {
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    std::error_code skipped;
    if (!fs::is_directory(entry.symlink_status())) fs::remove(entry.path(), skipped);
  }
}

void CopyTree(const std::string& source, const std::string& destination, bool isIgnoreMeta) {
  CheckStackRoom();
  LogInfo("copy direcotry {} to {} ,time{:%Y-%m-%d %H:%M:%S}", source, destination,
          fmt::localtime(std::time(nullptr)));
  // Listed first, because the copy may add entries to the source.
  const std::vector<fs::directory_entry> entries{fs::directory_iterator(source), fs::directory_iterator()};
  CreateFolder(destination);
  for (const fs::directory_entry& entry : entries) {
    const std::string target = fs::path(destination) / entry.path().filename();
    if (entry.is_directory()) {
      CopyTree(entry.path(), target, isIgnoreMeta);
    } else if (!isIgnoreMeta || FileExtension(target) != ".meta") {
      CopyFile(entry.path(), target);
    }
  }
}

bool LiesBelow(const std::string& path, const std::string& folder) {
  const fs::path way = fs::weakly_canonical(fs::absolute(path)).lexically_relative(fs::canonical(folder));
  return !way.empty() && way != "." && *way.begin() != "..";
}

}  // namespace

bool QuickAcessUtils::CheckDirectory(const std::string& url, bool deleteFiles) {
  bool succeeded = false;
  Guarded([&] {
    CreateFolder(url);
    if (deleteFiles) DeleteFilesBelow(url);
    succeeded = true;
  });
  return succeeded;
}

bool QuickAcessUtils::CopyDirectory(const std::string& sourcePath, const std::string& destinationPath,
                                    bool isIgnoreMeta) {
  if (!FolderExists(sourcePath)) return false;
  bool succeeded = false;
  Guarded([&] {
    if (LiesBelow(destinationPath, sourcePath)) throw Error("cannot copy {} into itself", sourcePath);
    CopyTree(sourcePath, destinationPath, isIgnoreMeta);
    succeeded = true;
  });
  return succeeded;
}

}  // namespace quarn
