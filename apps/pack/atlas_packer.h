#pragma once

#include <string>
#include <vector>

#include "engine/assets/asset_importer.h"

namespace quarn {

/// The contents of an atlas's bundle.
struct PackedAtlas {
  std::vector<AssetFile> pages;    ///< Pictures named "ATLAS#0", "ATLAS#1" and so on.
  std::vector<AssetFile> sprites;  ///< Data assets that each pick their part of a page.

  /// Packs the pictures in and below `atlases/NAME` of a source folder. A JSON file beside a picture, and of
  /// its name, gives further fields of the sprite, such as its border.
  static PackedAtlas Pack(const std::string& sourceFolder, const std::string& name);

  /// The `Atlas` asset that lists the sprites.
  AssetFile Listing(const std::string& name) const;
};

}  // namespace quarn
