/*
 * Handles paths as plain text and does its input and output through `File`, which owns a POSIX
 * descriptor and turns failed calls into errors. Reading and copying loop over pieces until an
 * empty one marks the end. Whole-file writes go to a draft that is renamed over the target once it
 * is complete, while appending works on the file itself.
 */
#include "engine/base/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/scoped.h"

namespace quarn {
namespace {

namespace fs = std::filesystem;

constexpr size_t kPieceBytes = 64 * 1024;

// Reads `errno`, so call it straight after the failed call, before another can change it.
[[noreturn]] void Fail(std::string_view action, const std::string& path) {
  throw Error("cannot {} {}: {}", action, path, std::generic_category().message(errno));
}

int OpenFlags(File::Mode mode) {
  if (mode == File::Mode::Read) return O_RDONLY;
  // Truncating also empties a draft that an earlier run left behind.
  return O_WRONLY | O_CREAT | (mode == File::Mode::Append ? O_APPEND : O_TRUNC);
}

/// Fills a file beside `path`, then renames it into place. Its name is always the same, so one that a kill
/// leaves behind is taken up by the next attempt.
template <class Fill>
void ReplaceFile(const std::string& path, Fill fill) {
  const std::string draft = path + ".new~";
  // Declared before the file, so it runs after the file is closed, also when `fill` throws. After
  // a successful rename the draft's name is gone and there is nothing to remove.
  const ScopeExit removeDraft([&] { unlink(draft.c_str()); });
  {
    // The inner block closes the draft before the rename.
    File file(draft, File::Mode::Overwrite, path);
    fill(file);
  }
  if (std::rename(draft.c_str(), path.c_str()) != 0) Fail("replace", path);
}

}  // namespace

std::string JoinPath(std::string_view folder, std::string_view name) {
  if (folder.empty() || name.starts_with('/')) return std::string(name);
  std::string path(folder);
  // An empty name adds no separator: "a" and "" give "a".
  if (!name.empty() && !folder.ends_with('/')) path += '/';
  return path += name;
}

// Without a separator `rfind` gives npos, and npos + 1 wraps to 0, which keeps the whole path.
std::string_view FileName(std::string_view path) { return path.substr(path.rfind('/') + 1); }

std::string_view FileStem(std::string_view path) {
  const std::string_view name = FileName(path);
  // Only the last dot counts, and a name without one is all stem. For ".png" the stem is empty and
  // the extension is ".png".
  return name.substr(0, name.rfind('.'));
}

std::string_view FileExtension(std::string_view path) { return FileName(path).substr(FileStem(path).size()); }

std::string_view FolderOf(std::string_view path) {
  const size_t separator = path.rfind('/');
  // At least one character is kept, so the folder of "/a" is "/" and not nothing.
  return separator == std::string_view::npos ? "" : path.substr(0, std::max<size_t>(separator, 1));
}

bool FileExists(const std::string& path) {
  // With an error code the query does not throw for a path that it cannot examine; the answer is
  // then false.
  std::error_code ignored;
  return fs::is_regular_file(path, ignored);
}

bool FolderExists(const std::string& path) {
  std::error_code ignored;
  return fs::is_directory(path, ignored);
}

void CreateFolder(const std::string& path) { fs::create_directories(path); }

std::vector<std::string> ListFiles(const std::string& folder) {
  std::vector<std::string> files;
  if (!FolderExists(folder)) return files;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(folder)) {
    if (FileExists(entry.path())) files.push_back(entry.path().lexically_relative(folder));
  }
  // The iterator visits entries in no specified order.
  std::ranges::sort(files);
  return files;
}

std::string ReadFile(const std::string& path) {
  File file(path, File::Mode::Read);
  std::string bytes;
  // The size only saves reallocations; the loop decides where the file ends, so one that grows
  // meanwhile is still read on.
  if (FileExists(path)) bytes.reserve(file.Size());
  for (std::string_view piece; !(piece = file.ReadPiece()).empty();) bytes += piece;
  return bytes;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  ReplaceFile(path, [&](File& file) { file.Write(bytes); });
}

void CopyFile(const std::string& from, const std::string& to) {
  // Opened before the draft is made, so a missing source leaves `to` untouched.
  File source(from, File::Mode::Read);
  ReplaceFile(to, [&](File& file) {
    for (std::string_view piece; !(piece = source.ReadPiece()).empty();) file.Write(piece);
  });
}

void AppendToFile(const std::string& path, std::string_view bytes) {
  File(path, File::Mode::Append).Write(bytes);
}

File::File(std::string path, Mode mode) : File(path, mode, path) {}

File::File(const std::string& path, Mode mode, std::string fileName)
    : name(std::move(fileName)), descriptor(open(path.c_str(), OpenFlags(mode) | O_CLOEXEC, 0666)) {
  // A constructor that throws runs no destructor, so `close` never gets a negative descriptor.
  if (descriptor < 0) Fail("open", name);
}

File::~File() { close(descriptor); }

size_t File::Size() const {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) Fail("measure", name);
  return status.st_size;
}

std::string_view File::ReadPiece() {
  buffer.resize(kPieceBytes);
  // Repeats a read that a signal interrupted. A count of 0, at the end of the file, becomes the
  // empty piece.
  const ssize_t count = TEMP_FAILURE_RETRY(read(descriptor, buffer.data(), buffer.size()));
  if (count < 0) Fail("read", name);
  return {buffer.data(), static_cast<size_t>(count)};
}

void File::Write(std::string_view bytes) {
  // One call may take only some of the bytes; the rest goes into the next.
  while (!bytes.empty()) {
    const ssize_t count = TEMP_FAILURE_RETRY(write(descriptor, bytes.data(), bytes.size()));
    if (count < 0) Fail("write", name);
    bytes.remove_prefix(count);
  }
}

}  // namespace quarn
