/*
 * Keeps a list of the enabled groups and, in the frame's layout phase, rebuilds those whose inputs
 * differ from their last layout. `ReadInputs` takes the snapshot that `IsOutOfDate` compares and
 * `Rebuild` stores. Sizes are measured from the inside out, as `PreferredSize` asks inner groups
 * for theirs, while placing runs from the outside in, since an outer group may set the size an
 * inner one has to fill. `PlaceAlong` gives each child a cell along one axis, and `PlaceInCell`
 * sizes and aligns it there.
 */
#include "engine/ui/layout/layout_group.h"

#include <algorithm>
#include <utility>

#include "engine/base/log.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/graphic.h"

namespace quarn {
namespace {

/// An inner layout can change what an outer one depends on, as when a text wraps at its new width.
constexpr int kMaxPassesPerFrame = 4;

// Plain pointers, so a group has to leave the list in `OnDisable`.
std::vector<LayoutGroup*> runningGroups;

const FrameTask kRebuildLayouts(FramePhase::Layout, &LayoutGroup::RebuildAllChanged);

template <class Visit>
void VisitLaidOutChildren(const Transform& parent, Visit visit) {
  // Measuring, comparing and placing share this filter. If they differed, room would be reckoned
  // for children that are not placed.
  for (Transform* child : parent.Children()) {
    if (child->AsRect() && child->Owner().IsActiveSelf() && !child->IsEnding()) visit(*child->AsRect());
  }
}

int DepthOf(const Component& component) {
  int depth = 0;
  for (const Transform* above = component.GetTransform().Parent(); above; above = above->Parent()) ++depth;
  return depth;
}

/// The share of spare room that goes to the left of the children (axis 0), or above them.
float LeadingShare(TextAnchor alignment, int axis) {
  // Pivots count up from the bottom but layouts run down from the top, hence the flip: a pivot of
  // 1 leaves no room above.
  return axis == 0 ? PivotOf(alignment).x : 1 - PivotOf(alignment).y;
}

}  // namespace

QUARN_DESCRIBE(LayoutGroup, Component) {
  type.Requires<RectTransform>();
  type.Field("padding", &LayoutGroup::padding, Authored | Scripts);
  type.Field("spacing", &LayoutGroup::spacing, Authored | Scripts);
  type.Field("childAlignment", &LayoutGroup::childAlignment, Authored | Scripts);
  type.Field("childControlWidth", &LayoutGroup::childControlWidth, Authored | Scripts);
  type.Field("childControlHeight", &LayoutGroup::childControlHeight, Authored | Scripts);
  type.Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth, Authored | Scripts);
  type.Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight, Authored | Scripts);
  type.Property("preferredWidth", [](LayoutGroup& group) { return group.PreferredSize(0); });
  type.Property("preferredHeight", [](LayoutGroup& group) { return group.PreferredSize(1); });
}

QUARN_DESCRIBE(HorizontalLayoutGroup, LayoutGroup) {}
QUARN_DESCRIBE(VerticalLayoutGroup, LayoutGroup) {}

float LayoutGroup::PreferredSize(int axis) const {
  float content = 0;
  float gap = 0;
  VisitLaidOutChildren(GetTransform(), [&](const RectTransform& child) {
    // The first child takes a gap of 0 and later ones the spacing: 10, 20 and 30 with a spacing of
    // 5 make 70. Across the main axis the largest child counts. Without children the padding
    // remains.
    const float size = SizeWantedBy(child, axis);
    content = axis == mainAxis ? content + std::exchange(gap, spacing) + size : std::max(content, size);
  });
  return content + padding.Total()[axis];
}

void LayoutGroup::Rebuild() {
  CalculateLayoutInputHorizontal();
  SetLayoutHorizontal();
  SetLayoutVertical();
  // Read last, so that what this layout changed in the children counts as seen. Read earlier, it
  // would leave the group out of date by its own work.
  ReadInputs(laidOutFor);
}

void LayoutGroup::RebuildAllChanged() {
  for (int pass = 0; pass < kMaxPassesPerFrame; ++pass) {
    if (std::ranges::none_of(runningGroups, &LayoutGroup::IsOutOfDate)) return;

    // A copy, because sorting must not disturb the list, and a rebuild that enables or disables a
    // group would upset a loop over it.
    std::vector<LayoutGroup*> groups = runningGroups;
    std::ranges::stable_sort(groups, {}, [](const LayoutGroup* group) { return DepthOf(*group); });
    for (LayoutGroup* group : groups) {
      // Asked again at each group's turn, since an outer group rebuilt just before may have
      // resized this one.
      if (group->IsActiveAndEnabled() && group->IsOutOfDate()) Guarded([group] { group->Rebuild(); });
    }
  }
}

void LayoutGroup::OnEnable() {
  runningGroups.push_back(this);
  // `ReadInputs` notes the group's own measures even without children, so an empty record differs
  // from it and the group is laid out afresh.
  laidOutFor = {};
}

void LayoutGroup::OnDisable() { std::erase(runningGroups, this); }

void LayoutGroup::CalculateLayoutInputHorizontal() {
  rectChildren.clear();
  VisitLaidOutChildren(GetTransform(), [this](RectTransform& child) { rectChildren.emplace_back(&child); });
}

float LayoutGroup::SizeWantedBy(const RectTransform& child, int axis) const {
  // A child that the group does not control keeps its own size. Otherwise an enabled group on the
  // child goes before its graphic, and a child with neither wants 0.
  if (!Controls(axis)) return child.SizeDelta()[axis];

  const auto* group = child.Owner().GetComponent<LayoutGroup>();
  if (group && group->IsEnabled()) return group->PreferredSize(axis);
  auto* graphic = child.Owner().GetComponent<Graphic>();
  if (!graphic || !graphic->IsEnabled()) return 0;
  return axis == 0 ? graphic->PreferredWidth() : graphic->PreferredHeight();
}

void LayoutGroup::ReadInputs(Inputs& inputs) const {
  const auto note = [&](auto... measures) { (inputs.measures.push_back(static_cast<float>(measures)), ...); };
  inputs.children.clear();
  inputs.measures.clear();

  const Vector2 size = GetRectTransform().GetRect().Size();
  note(size.x, size.y, padding.left, padding.right, padding.top, padding.bottom, spacing, childAlignment);
  note(childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight);
  VisitLaidOutChildren(GetTransform(), [&](const RectTransform& child) {
    // The ids reveal a swap of two children with equal measures.
    inputs.children.push_back(child.Id());
    note(SizeWantedBy(child, 0), SizeWantedBy(child, 1), child.Pivot().x, child.Pivot().y);
  });
}

bool LayoutGroup::IsOutOfDate() const {
  // Shared, so that a frame without changes allocates nothing.
  static Inputs present;
  ReadInputs(present);
  return present != laidOutFor;
}

void LayoutGroup::PlaceAlong(int axis) {
  const float room = GetRectTransform().GetRect().Size()[axis];
  auto start = static_cast<float>(axis == 0 ? padding.left : padding.top);
  if (axis != mainAxis) {
    for (RectTransform* child : rectChildren) {
      if (child) PlaceInCell(*child, axis, start, room - padding.Total()[axis]);
    }
    return;
  }

  // Negative when the children overflow. At a leading share of 0.5, 140 of content in 100 of room
  // starts at -20 and sticks out evenly on both sides.
  const float spare = room - PreferredSize(axis);
  const bool sharesSpare = Expands(axis) && spare > 0 && !rectChildren.empty();
  // Children of 20 and 30 with a spacing of 10 in a room of 100 leave 40 spare. Each gets 20 more,
  // so the cells are 40 and 50 and the second starts at 50.
  const float extra = sharesSpare ? spare / static_cast<float>(rectChildren.size()) : 0;
  if (!sharesSpare) start += spare * LeadingShare(childAlignment, axis);
  for (RectTransform* child : rectChildren) {
    // The references may have gone null since the children were gathered.
    if (!child) continue;
    const float cellSize = SizeWantedBy(*child, axis) + extra;
    PlaceInCell(*child, axis, start, cellSize);
    start += cellSize + spacing;
  }
}

/// `cellStart` counts from the group's left edge, or down from its top.
void LayoutGroup::PlaceInCell(RectTransform& child, int axis, float cellStart, float cellSize) const {
  float size = SizeWantedBy(child, axis);
  // Without expansion a controlled child is still cut down to its cell, which across the main axis
  // is the padded room.
  if (Controls(axis)) size = Expands(axis) ? cellSize : std::min(size, cellSize);

  constexpr Vector2 kUpperLeft{0, 1};
  child.SetAnchorMin(kUpperLeft);
  child.SetAnchorMax(kUpperLeft);
  child.SetSize(axis, size);

  const float start = cellStart + (cellSize - size) * LeadingShare(childAlignment, axis);
  Vector2 position = child.AnchoredPosition();
  // The position is that of the pivot, with y negative going down. A start of 10, a size of 40 and
  // a centred pivot give 30 across or -30 down. The other axis keeps its value until its own pass.
  position[axis] = axis == 0 ? start + size * child.Pivot().x : -start - size * (1 - child.Pivot().y);
  child.SetAnchoredPosition(position);
}

}  // namespace quarn
