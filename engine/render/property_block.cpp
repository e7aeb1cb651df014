/*
 * Numbers property names for the whole process and keeps a block's values in a list that is
 * searched by those numbers. Setting a property replaces the value it had, whatever its type.
 * Getters fall back to a default when the property is absent or holds another type.
 */
#include "engine/render/property_block.h"

#include <algorithm>
#include <map>

#include "engine/base/error.h"

namespace quarn {
namespace {

struct PropertyNames {
  std::map<std::string, int, std::less<>> ids;
  std::vector<const std::string*> names;
};

PropertyNames& Known() {
  // Made on first use, because ids that are constants in headers may be built before this file's
  // own statics.
  static PropertyNames known;
  return known;
}

template <class T>
T OrDefault(const T* value) {
  return value ? *value : T();
}

}  // namespace

PropertyId::PropertyId(std::string_view name) {
  auto& [ids, names] = Known();
  auto entry = ids.find(name);
  if (entry == ids.end()) {
    entry = ids.emplace(name, static_cast<int>(names.size())).first;
    // Map keys do not move as the map grows, so the pointer stays good. A name's number is its
    // place in this list, the first being 0.
    names.push_back(&entry->first);
  }
  value = entry->second;
}

const std::string& PropertyId::Name() const { return *At(Known().names, value); }

void PropertyBlock::Set(const Property& property) {
  const auto present = std::ranges::find(properties, property.id, &Property::id);
  if (present == properties.end()) {
    properties.push_back(property);
  } else {
    *present = property;
  }
}

Color PropertyBlock::GetColor(PropertyId id) const {
  const Vector4 channels = GetVector(id);
  return {channels.x, channels.y, channels.z, channels.w};
}

Vector4 PropertyBlock::GetVector(PropertyId id) const { return OrDefault(Find<Vector4>(id)); }

Texture* PropertyBlock::GetTexture(PropertyId id) const { return OrDefault(Find<Ref<Texture>>(id)); }

bool PropertyBlock::HasProperty(PropertyId id) const {
  return std::ranges::count(properties, id, &Property::id) > 0;
}

}  // namespace quarn
