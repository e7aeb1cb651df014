#include "engine/assets/archive.h"

#include <zip.h>

#include <memory>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/base/scoped.h"

namespace quarn {
namespace {

using Archive = std::unique_ptr<zip_t, FreeWith<zip_discard>>;
using Source = std::unique_ptr<zip_source_t, FreeWith<zip_source_free>>;

/// Far above any real bundle; it stops a small hostile one from unpacking into all of memory.
constexpr size_t kMaxUnpackedBytes = size_t{1} << 29;

/// 1980-01-01, the earliest date that the format has.
constexpr zip_uint16_t kFixedDate = 1 << 5 | 1;

Archive OpenArchive(const Source& source, int flags) {
  Archive archive(source ? zip_open_from_source(source.get(), flags, nullptr) : nullptr);
  // The archive has taken over the source; this gives the caller a share of its own.
  if (archive) zip_source_keep(source.get());
  return archive;
}

constexpr size_t kPieceBytes = 64 * 1024;

/// Reads to the very end, which is where the checksum is compared. The piece is on the heap: a script may
/// open a bundle with little of the C stack left.
template <class Read>
std::optional<std::string> ReadAll(size_t limit, Read read) {
  std::string bytes;
  const auto piece = std::make_unique_for_overwrite<char[]>(kPieceBytes);
  while (const zip_int64_t count = read(piece.get(), kPieceBytes)) {
    if (count < 0 || bytes.size() + count > limit) return std::nullopt;
    bytes.append(piece.get(), count);
  }
  return bytes;
}

bool IsWorthCompressing(std::string_view fileName) {
  const std::string_view extension = FileExtension(fileName);
  return extension == ".json" || extension == ".txt" || extension == ".bytes" || extension == ".svg";
}

void AddEntry(zip_t* archive, const AssetFile& file) {
  Source source(zip_source_buffer(archive, file.bytes->data(), file.bytes->size(), 0));
  const zip_int64_t index = zip_file_add(archive, file.fileName.c_str(), source.get(), ZIP_FL_ENC_UTF_8);
  if (index < 0) throw Error("cannot add {} to a bundle: {}", file.fileName, zip_strerror(archive));
  [[maybe_unused]] const zip_source_t* takenOver = source.release();
  zip_file_set_dostime(archive, index, 0, kFixedDate, 0);
  zip_set_file_compression(archive, index, IsWorthCompressing(file.fileName) ? ZIP_CM_DEFLATE : ZIP_CM_STORE,
                           0);
}

}  // namespace

std::optional<std::vector<AssetFile>> ReadArchive(std::string_view bytes) {
  if (bytes.empty()) return std::nullopt;
  const Source source(zip_source_buffer_create(bytes.data(), bytes.size(), 0, nullptr));
  const Archive archive = OpenArchive(source, ZIP_RDONLY | ZIP_CHECKCONS);
  if (!archive) return std::nullopt;

  std::vector<AssetFile> files;
  size_t room = kMaxUnpackedBytes;
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive.get(), 0); ++i) {
    const char* name = zip_get_name(archive.get(), i, ZIP_FL_ENC_RAW);
    const std::unique_ptr<zip_file_t, FreeWith<zip_fclose>> entry(zip_fopen_index(archive.get(), i, 0));
    if (!name || !entry) return std::nullopt;
    auto content = ReadAll(room, [&](char* to, size_t size) { return zip_fread(entry.get(), to, size); });
    if (!content) return std::nullopt;
    room -= content->size();
    files.push_back({name, std::make_shared<const std::string>(std::move(*content))});
  }
  return files;
}

std::string WriteArchive(const std::vector<AssetFile>& files) {
  const Source source(zip_source_buffer_create(nullptr, 0, 0, nullptr));
  Archive archive = OpenArchive(source, ZIP_TRUNCATE);
  if (!archive) throw Error("cannot begin a bundle");
  for (const AssetFile& file : files) AddEntry(archive.get(), file);
  if (zip_close(archive.get()) != 0) throw Error("cannot write a bundle: {}", zip_strerror(archive.get()));
  [[maybe_unused]] const zip_t* closed = archive.release();

  zip_source_open(source.get());
  const ScopeExit close([&] { zip_source_close(source.get()); });
  auto bytes = ReadAll(kMaxUnpackedBytes,
                       [&](char* to, size_t size) { return zip_source_read(source.get(), to, size); });
  if (!bytes) throw Error("cannot write a bundle: it is empty or too large");
  return std::move(*bytes);
}

}  // namespace quarn
