/*
 * When the component is created, its authored curves move into a map, and the static lookup reads
 * that map through the shared `instance`.
 */
#include "src/ui/animation/curve_manager.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(CurveItem) {
  type.Internal();
  type.Field("name", &CurveItem::name, Authored);
  type.Field("curve", &CurveItem::curve, Authored);
}

QUARN_DESCRIBE(CurveManager, Component) {
  type.Internal();
  type.Field("curves", &CurveManager::curves, Authored);
}

AnimationCurve& CurveManager::GetCurveByName(std::optional<std::string_view> n) {
  // Each miss hands out the one shared `simple` by mutable reference, so a caller that edits the
  // result would change the fallback for everyone.
  if (!n || !instance) return simple;
  const auto found = instance->map.find(*n);
  return found == instance->map.end() ? simple : found->second;
}

void CurveManager::OnCreate() {
  instance = this;
  for (const auto& [name, curve] : curves) {
    if (!name) throw Error("a curve of \"{}\" has no name", Name());
    if (!map.emplace(*name, curve).second) throw Error("\"{}\" has two curves named \"{}\"", Name(), *name);
  }
  curves.clear();
}

}  // namespace quarn
