#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/assets/asset.h"

namespace quarn {

/// The atlas index: says which atlas, and so which bundle, holds a sprite.
class AtlasRelative : public Asset {
 public:
  static constexpr std::string_view kAssetName = "atlas_relative";

  std::vector<std::string> sprites;
  std::vector<std::string> atlasName;  ///< Parallel to `sprites`.

  /// The loaded index; empty when there is none.
  static inline Ref<AtlasRelative> instance;

  /// Loads `instance`, in place of the one that the last call loaded. A missing one is reported.
  static void Init();

  /// Builds the lookup anew from the lists. A repeated sprite keeps its first atlas, and is logged.
  void InitMap();

  /// None for a sprite that is in no atlas.
  std::optional<std::string> GetAtlasName(const std::optional<std::string>& spriteName) const;

  void OnLoaded() override { Validate(); }

 private:
  void Validate() const;

  std::unordered_map<std::string, std::string> map;
};

}  // namespace quarn
