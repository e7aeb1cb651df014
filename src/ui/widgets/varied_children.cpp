/*
 * Shows a requested number of copies of a template, and builds a star display on top of that.
 * SetCount makes the copies that are lacking and switches the surplus off, so a later, larger
 * count can use them again. The star methods first settle how many items show and then pick one of
 * two looks for each through GetItem.
 */
#include "src/ui/widgets/varied_children.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/rect_transform.h"

namespace quarn {
namespace {

/// The reference may be the look's object, or any component on it.
void ShowLook(const ReferGameObjects& star, std::string_view name, bool on) {
  Object* look = star.Get(name);
  const auto* component = dynamic_cast<Component*>(look);
  const Ref<SceneObject> object = component ? &component->Owner() : dynamic_cast<SceneObject*>(look);
  // Reached both for a name without a reference and for one that is neither an object nor a
  // component.
  if (!object) throw Error("a star has no \"{}\"", name);
  object->SetActive(on);
}

void ShowStar(const ReferGameObjects* star, bool hasFirstLook) {
  if (!star) return;
  ShowLook(*star, "star1", hasFirstLook);
  ShowLook(*star, "star2", !hasFirstLook);
}

}  // namespace

QUARN_DESCRIBE(VariedChildren, Component) {
  type.Field("children", &VariedChildren::children, Authored);
  type.Field("cbase", &VariedChildren::cbase, Authored | Scripts);
  type.Method("SetCount", &VariedChildren::SetCount);
  type.Method("GetItem", &VariedChildren::GetItem);
}

QUARN_DESCRIBE(VariedCustomChildren, VariedChildren) {
  type.Field("road_base_1", &VariedCustomChildren::road_base_1, Authored | Scripts);
  type.Field("road_base_2", &VariedCustomChildren::road_base_2, Authored | Scripts);
  type.Field("p_start", &VariedCustomChildren::p_start, Authored | Scripts);
  type.Field("p_top", &VariedCustomChildren::p_top, Authored | Scripts);
  type.Field("p_right", &VariedCustomChildren::p_right, Authored | Scripts);
}

QUARN_DESCRIBE(StarsComponent, VariedChildren) {
  type.Field("starSplit", &StarsComponent::starSplit, Authored | Scripts);
  type.Method("SetStarCount", &StarsComponent::SetStarCount);
}

void VariedChildren::SetCount(int count) {
  if (count > kMaxCount) throw Error("{} items are too many", count);
  Owner().SetActive(count > 0);
  // The copies keep their own state here, since their parent widget is off; the next count above 0
  // sets them again.
  if (count == 0) return;
  // Switching such a template off would hide the widget as well, and each copy would contain a
  // widget of its own.
  if (GetTransform().IsChildOf(cbase->GetTransform())) throw Error("cbase holds the widget itself");
  cbase->Owner().SetActive(false);
  // Only the difference is made: with 3 entries and a count of 5, two copies are added.
  while (std::ssize(children) < count)
    children.emplace_back(&Instantiate(*cbase, cbase->GetTransform().Parent()));
  for (int i = 0; i < std::ssize(children); ++i) {
    if (children[i]) children[i]->Owner().SetActive(i < count);
  }
}

ReferGameObjects* VariedChildren::GetItem(int i) const { return At(children, i); }

void StarsComponent::SetCount(int count) {
  if (starSplit < 1) throw Error("starSplit must be at least 1");
  // Counts from 1 within a row. With a split of 5, a count of 7 gives 6 % 5 + 1 = 2 stars in the
  // second look, while 5 gives 4 % 5 + 1 = 5 in the first.
  const auto shown = count == 0 ? 0 : static_cast<int>((int64_t{count} - 1) % starSplit) + 1;
  VariedChildren::SetCount(shown);
  for (int i = 0; i < shown; ++i) ShowStar(GetItem(i), count <= starSplit);
}

void StarsComponent::SetStarCount(int count, int curCount) {
  // Calls the base directly, because the override would wrap the count at starSplit.
  VariedChildren::SetCount(count);
  for (int i = 0; i < count; ++i) ShowStar(GetItem(i), i < curCount);
}

}  // namespace quarn
