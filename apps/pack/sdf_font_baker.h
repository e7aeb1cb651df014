#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/assets/asset_importer.h"

namespace quarn {

/// An `SDFFont`, baked from a recipe that names a font and its characters; docs/content.md gives the format.
struct BakedSDFFont {
  static constexpr std::string_view kRecipeExtension = ".sdf";

  AssetFile font;   ///< The data asset, under the recipe's name.
  AssetFile atlas;  ///< Its picture, "NAME#atlas".

  /// `assets` are the game's by name, among them the recipe's font file. Equal input gives equal bytes.
  static BakedSDFFont Bake(const AssetFile& recipe, const std::map<std::string, AssetFile>& assets);
};

}  // namespace quarn
