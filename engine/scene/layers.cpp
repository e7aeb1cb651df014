/*
 * Holds the layer names, whose positions in the list are the layer numbers, and looks numbers up
 * by name.
 */
#include "engine/scene/layers.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

std::vector<std::string> layerNames;

}  // namespace

QUARN_DESCRIBE(Layers) { type.StaticMethod("Find", &Layers::Find); }

void Layers::SetNames(std::vector<std::string> names) {
  // Checked before the assignment, so a list that is too long leaves the old names in force.
  if (names.size() > kCount) throw Error("there can be at most {} layers", kCount);
  layerNames = std::move(names);
}

std::optional<int> Layers::Find(std::string_view name) {
  // With the names "A" and "B", "B" gives 1; of equal names the first counts.
  const auto found = std::ranges::find(layerNames, name);
  if (found == layerNames.end()) return std::nullopt;
  return found - layerNames.begin();
}

int Layers::Named(std::string_view name) {
  if (const std::optional<int> layer = Find(name)) return *layer;
  throw Error("there is no layer \"{}\"", name);
}

}  // namespace quarn
