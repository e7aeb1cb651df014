#pragma once

#include <map>
#include <set>
#include <string>

#include "engine/assets/asset_importer.h"
#include "engine/assets/settings.h"

namespace quarn {

/// A game's source folder, read and checked: every script compiles, and every asset and the scene load.
struct GameSource {
  Settings settings;
  std::string macro;
  std::map<std::string, std::string> scripts;  ///< By module name.
  AssetFile scene;
  std::map<std::string, AssetFile> assets;  ///< By asset name.

  /// A mistake is an error that names the file and the place.
  static GameSource Read(const std::string& folder);

  /// The names of the assets that a file refers to, directly or through others.
  std::set<std::string> DependenciesOf(const AssetFile& file) const;
};

}  // namespace quarn
