/*
 * Keeps one table from file extension to decode function, which AssetImporter objects fill and
 * Decode looks up.
 */
#include "engine/assets/asset_importer.h"

#include <map>

#include "engine/base/error.h"
#include "engine/base/files.h"

namespace quarn {
namespace {

// Importers at namespace scope in other files may register before this file's own globals exist,
// so the table is built on first use.
auto& Decoders() {
  static std::map<std::string_view, AssetMaker (*)(const AssetFile&)> decoders;
  return decoders;
}

}  // namespace

AssetImporter::AssetImporter(std::initializer_list<std::string_view> extensions,
                             AssetMaker (*decode)(const AssetFile& file)) {
  for (std::string_view extension : extensions) Decoders().emplace(extension, decode);
}

AssetMaker AssetImporter::Decode(const AssetFile& file) {
  const auto decoder = Decoders().find(FileExtension(file.fileName));
  if (decoder == Decoders().end()) throw Error("{}: no kind of asset has this extension", file.fileName);
  return decoder->second(file);
}

}  // namespace quarn
