#pragma once

#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/assets/asset_importer.h"
#include "engine/assets/settings.h"

namespace quarn {

/// A game's source folder, read and checked: every script compiles, and every asset and the scene load.
struct GameSource {
  Settings settings;
  std::string macro;
  std::map<std::string, std::string> scripts;  ///< By module name.
  AssetFile scene;
  std::map<std::string, AssetFile> assets;     ///< By asset name, with what the atlases were packed into.
  std::map<std::string, std::string> atlasOf;  ///< For those assets that belong to an atlas.
  std::set<std::string> sprites;               ///< Of all atlases.
  std::vector<std::string> windows;            ///< The templates with a `Mediator` on their root.

  /// A mistake is an error that names the file and the place.
  static GameSource Read(const std::string& folder);

  /// The names of the assets that a file refers to, directly or through others.
  std::set<std::string> DependenciesOf(const AssetFile& file) const;

  /// The name of the bundle that holds an asset: that of its atlas, or else its own.
  const std::string& BundleOf(const std::string& assetName) const;
};

/// As `ListFiles`, without the hidden ones that editors and file managers leave.
std::vector<std::string> ListSourceFiles(const std::string& folder);

AssetFile MakeAssetFile(std::string fileName, std::string bytes);

}  // namespace quarn
