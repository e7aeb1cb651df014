/*
 * Finds an atlas's sprites by name through a map that is built on first use and not updated if
 * `sprites` changes later.
 */
#include "src/content/atlas.h"

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(Atlas, Asset) {
  type.Field("sprites", &Atlas::sprites, Authored | Scripts);
  type.Field("alphaTex", &Atlas::alphaTex, Authored | Scripts);
  type.Field("tmpOrder", &Atlas::tmpOrder, Authored | Scripts);
  type.Field("LayerName", &Atlas::LayerName, Authored | Scripts);
  type.Field("Mat", &Atlas::Mat, Authored | Scripts);
  type.Method("Init", &Atlas::Init);
  type.Method("GetSpriteByName", &Atlas::GetSpriteByName);
}

void Atlas::Init() {
  if (map) return;
  map.emplace();
  for (const Ref<Sprite> sprite : sprites) {
    // Empty places in the list are skipped, as they have no name to read.
    if (sprite) map->emplace(sprite->name, sprite);
  }
}

Sprite* Atlas::GetSpriteByName(const std::optional<std::string>& spriteName) {
  Init();
  // No name at all is answered like an unknown one, with null.
  const auto entry = spriteName ? map->find(*spriteName) : map->end();
  return entry == map->end() ? nullptr : entry->second.Get();
}

}  // namespace quarn
