#pragma once

#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace quarn {

/// The sprites of one atlas, by name. The other fields are for the content's own use.
class Atlas : public Asset {
 public:
  std::vector<Ref<Sprite>> sprites;
  Ref<Texture> alphaTex;
  int tmpOrder = 0;
  std::string LayerName;
  Ref<Material> Mat;

  /// Builds the lookup, the first time only. The first sprite of a name wins.
  void Init();

  /// Null when the atlas has no such sprite.
  Sprite* GetSpriteByName(const std::optional<std::string>& spriteName);

 private:
  std::optional<std::unordered_map<std::string, Ref<Sprite>>> map;
};

}  // namespace quarn
