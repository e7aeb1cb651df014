#pragma once

#include <string>
#include <string_view>
#include <vector>

// Paths are plain strings. A failure is an exception that names the path. Any thread may call these.

namespace quarn {

/// Inserts a separator where one is needed; a rooted `name` replaces `folder`.
std::string JoinPath(std::string_view folder, std::string_view name);

/// The part after the last separator: "a/b.c.png" gives "b.c.png".
std::string_view FileName(std::string_view path);

/// The file name without its extension: "b.c".
std::string_view FileStem(std::string_view path);

/// The extension with its dot, or nothing: ".png".
std::string_view FileExtension(std::string_view path);

/// The part before the last separator, or nothing: "a".
std::string_view FolderOf(std::string_view path);

bool FileExists(const std::string& path);
bool FolderExists(const std::string& path);

/// Creates the folder and its missing parents.
void CreateFolder(const std::string& path);

/// The files in and below `folder`, relative to it and sorted; none when it does not exist.
/// Links to folders are not followed.
std::vector<std::string> ListFiles(const std::string& folder);

std::string ReadFile(const std::string& path);

/// Creates or replaces the file in one step: a reader, or a launch after a kill, finds the old or the new
/// bytes and never a part. The folder must exist.
void WriteFile(const std::string& path, std::string_view bytes);

/// Replaces `to` in one step, like `WriteFile`, without holding the whole file in memory.
void CopyFile(const std::string& from, const std::string& to);

/// Creates the file when it is missing.
void AppendToFile(const std::string& path, std::string_view bytes);

/// An open file, for reading or writing piece by piece.
class File {
 public:
  enum class Mode { Read, Overwrite, Append };

  File(std::string path, Mode mode);
  /// Opens `path` under another name, which its errors give: a draft's is that of the file that it replaces.
  File(const std::string& path, Mode mode, std::string name);
  File(const File&) = delete;
  File& operator=(const File&) = delete;
  ~File();

  size_t Size() const;

  /// The next bytes, valid until the next call; empty at the end of the file.
  std::string_view ReadPiece();

  void Write(std::string_view bytes);

 private:
  std::string name;
  int descriptor;
  std::vector<char> buffer;
};

}  // namespace quarn
