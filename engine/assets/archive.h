#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_importer.h"

// A bundle file is a zip archive with one entry for each asset. Any thread may call these.

namespace quarn {

/// None when the archive is cut short, or any entry fails its checksum.
std::optional<std::vector<AssetFile>> ReadArchive(std::string_view bytes);

/// Equal files give equal bytes.
std::string WriteArchive(const std::vector<AssetFile>& files);

}  // namespace quarn
