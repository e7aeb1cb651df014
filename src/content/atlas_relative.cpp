/*
 * Loads the index that tells which atlas a sprite belongs to, and turns its two parallel lists
 * into a map for lookups by sprite name.
 */
#include "src/content/atlas_relative.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "src/content/loader.h"
#include "src/core/exception_handler.h"

namespace quarn {
namespace {

// The index that `Init` loaded itself, and so the only one it destroys.
Ref<AtlasRelative> loadedByInit;

}  // namespace

QUARN_DESCRIBE(AtlasRelative, Asset) {
  type.Field("sprites", &AtlasRelative::sprites, Authored | Scripts);
  type.Field("atlasName", &AtlasRelative::atlasName, Authored | Scripts);
  type.StaticField("instance", &AtlasRelative::instance, Scripts);
  type.StaticMethod("Init", &AtlasRelative::Init);
  type.Method("InitMap", &AtlasRelative::InitMap);
  type.Method("GetAtlasName", &AtlasRelative::GetAtlasName);
}

void AtlasRelative::Init() {
  Destroy(loadedByInit);
  instance = loadedByInit = Loader::BlockLoadAsset<AtlasRelative>(kAssetName);
  if (!instance) {
    return ExceptionHandler::HandleWorseException("Can not read atlas_relative, app can not run any more!");
  }
  // Lookups read only the map, so they find nothing until this has run.
  instance->InitMap();
}

void AtlasRelative::InitMap() {
  // Must come first, as the loop uses an index into `sprites` on `atlasName` too.
  Validate();
  map.clear();
  for (size_t i = 0; i < sprites.size(); ++i) {
    // A sprite listed twice is logged and keeps its first atlas.
    if (!map.emplace(sprites[i], atlasName[i]).second) LogError("{} contains", sprites[i]);
  }
}

std::optional<std::string> AtlasRelative::GetAtlasName(const std::optional<std::string>& spriteName) const {
  const auto entry = spriteName ? map.find(*spriteName) : map.end();
  return entry == map.end() ? std::nullopt : std::optional(entry->second);
}

void AtlasRelative::Validate() const {
  if (sprites.size() != atlasName.size()) throw Error("the atlas index's lists are of unequal length");
}

}  // namespace quarn
