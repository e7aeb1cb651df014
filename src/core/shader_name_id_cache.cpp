#include "src/core/shader_name_id_cache.h"

#include "engine/reflect/describe.h"
#include "engine/render/property_block.h"

namespace quarn {

QUARN_DESCRIBE(ShaderNameIDCache, Component) { type.StaticMethod("GetID", &ShaderNameIDCache::GetID); }

int ShaderNameIDCache::GetID(std::string_view key) {
  auto entry = Map().find(key);
  if (entry == Map().end()) entry = Map().emplace(key, PropertyId(key).value).first;
  return entry->second;
}

std::map<std::string, int, std::less<>>& ShaderNameIDCache::Map() {
  static std::map<std::string, int, std::less<>> map;
  return map;
}

}  // namespace quarn
