#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <string_view>

#include "engine/reflect/callback.h"
#include "engine/reflect/ref.h"

namespace quarn {

/// The stored form of one asset. Its extension says how it is read.
struct AssetFile {
  std::string fileName;  ///< "NAME.EXT", for the asset NAME.
  std::shared_ptr<const std::string> bytes;

  std::string AssetName() const { return fileName.substr(0, fileName.rfind('.')); }
};

/// Finds another asset by name, for an asset that refers to it; null when there is none.
using AssetResolver = Callback<Object*(const std::string& name)>;

/// The second half of an import, on the main thread: makes the object.
using AssetMaker = Callback<Ref<Object>(const AssetResolver& resolve)>;

/// Teaches bundles a kind of file. Declare one at namespace scope, beside the asset's class. `decode` does
/// the slow part and may run on any thread, so it touches no object; it throws when the file is unreadable.
struct AssetImporter {
  AssetImporter(std::initializer_list<std::string_view> extensions,
                AssetMaker (*decode)(const AssetFile& file));

  /// Through the importer for the file's extension; without one it is an error.
  static AssetMaker Decode(const AssetFile& file);
};

}  // namespace quarn
