/*
 * Looks objects up by name through two parallel lists, and keeps a cache of script values beside
 * them. `Destroy`, called directly or by `OnDestroy`, goes to `PelkUtils`, which shows each live
 * reference to `Destroy_Object` and then empties `monos`. After that `Get` gives null, while
 * `HasKey` still answers from the names.
 */
#include "src/ui/core/refer_game_objects.h"

#include <algorithm>

#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(ReferGameObjects, Component) {
  type.Field("names", &ReferGameObjects::names, Authored | Scripts);
  type.Field("monos", &ReferGameObjects::monos, Authored | Scripts);
  type.Field("isDestroyed", &ReferGameObjects::isDestroyed, Authored | Scripts);
  type.Property("Length", &ReferGameObjects::Length);
  // A lambda picks the plain overload; the bare address of `Get` would be ambiguous, because a
  // template shares the name.
  type.Method("Get", [](ReferGameObjects& self, std::string_view n) { return self.Get(n); });
  type.Method("HasKey", &ReferGameObjects::HasKey);
  type.Method("SaveCache", &ReferGameObjects::SaveCache);
  type.Method("GetCache", &ReferGameObjects::GetCache);
  type.Method("Destroy", &ReferGameObjects::Destroy);
}

QUARN_DESCRIBE(QuarnComponent, ReferGameObjects) {}
QUARN_DESCRIBE(QuarnAnim, ReferGameObjects) {}

QUARN_DESCRIBE(PelkUtils) {
  type.StaticMethod("Destroy_ReferGameObject", &PelkUtils::Destroy_ReferGameObject);
  type.StaticMethod("Destroy_Object", &PelkUtils::Destroy_Object);
}

Object* ReferGameObjects::Get(std::string_view n) const {
  const auto found = std::ranges::find(names, n);
  // The first match decides, even if its object is null and a later entry repeats the name. With 3
  // names and 2 objects, the third name gives null instead of reading past the end.
  const auto index = found - names.begin();
  return found != names.end() && index < Length() ? (*monos)[index].Get() : nullptr;
}

bool ReferGameObjects::HasKey(std::string_view key) const {
  return std::ranges::find(names, key) != names.end();
}

void ReferGameObjects::SaveCache(const std::string& k, const Value& v) { cache.insert_or_assign(k, v); }

Value ReferGameObjects::GetCache(const std::string& k) const {
  const auto found = cache.find(k);
  // A missing key gives a default `Value`, so it looks the same as a stored default one.
  return found == cache.end() ? Value() : found->second;
}

void ReferGameObjects::Destroy() { PelkUtils::Destroy_ReferGameObject(*this); }

void PelkUtils::Destroy_ReferGameObject(ReferGameObjects& referObjs) {
  // Lets `OnDestroy` follow an earlier explicit `Destroy` without going through the references
  // twice.
  if (referObjs.isDestroyed || !referObjs.monos) return;
  for (const Ref<Object> mono : *referObjs.monos) {
    if (mono) Destroy_Object(ToValue(mono));
  }
  referObjs.isDestroyed = true;
  referObjs.monos.reset();
}

}  // namespace quarn
