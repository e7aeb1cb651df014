#pragma once

#include <vector>

#include "engine/scene/rect_transform.h"
#include "engine/ui/layout/rect_offset.h"
#include "engine/ui/text/text_settings.h"

namespace quarn {

/// Lines up the active children of its object along one axis.
///
/// In each frame's layout phase a group compares its settings, its size and its children with those of its
/// last layout, and lays out again only on a difference. So nothing has to announce a change, and a child
/// that is merely moved or scaled, by a tween for instance, is left alone.
class LayoutGroup : public Component {
 public:
  RectOffset padding;
  float spacing = 0;
  TextAnchor childAlignment = TextAnchor::UpperLeft;

  /// Whether the group sizes the children, to what their graphic or group prefers.
  bool childControlWidth = false;
  bool childControlHeight = false;

  /// Whether spare room is shared out among the children.
  bool childForceExpandWidth = true;
  bool childForceExpandHeight = true;

  /// The width (axis 0) or height (axis 1) that holds the children without spare room.
  float PreferredSize(int axis) const;

  /// Lays out now.
  void Rebuild();

  /// Lays out every group that is out of date, outer ones first, as each frame does.
  static void RebuildAllChanged();

  void OnEnable() override;
  void OnDisable() override;

 protected:
  explicit LayoutGroup(int mainAxis) : mainAxis(mainAxis) {}

  /// The steps of a layout, in order. The first gathers `rectChildren`, the others place them.
  virtual void CalculateLayoutInputHorizontal();
  virtual void SetLayoutHorizontal() { PlaceAlong(0); }
  virtual void SetLayoutVertical() { PlaceAlong(1); }

  std::vector<Ref<RectTransform>> rectChildren;

 private:
  /// All that a layout depends on.
  struct Inputs {
    std::vector<ObjectId> children;
    std::vector<float> measures;

    bool operator==(const Inputs&) const = default;
  };

  bool Controls(int axis) const { return axis == 0 ? childControlWidth : childControlHeight; }
  bool Expands(int axis) const { return axis == 0 ? childForceExpandWidth : childForceExpandHeight; }
  float SizeWantedBy(const RectTransform& child, int axis) const;
  void ReadInputs(Inputs& inputs) const;
  bool IsOutOfDate() const;
  void PlaceAlong(int axis);
  void PlaceInCell(RectTransform& child, int axis, float cellStart, float cellSize) const;

  const int mainAxis;
  Inputs laidOutFor;
};

/// From left to right.
class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(0) {}
};

/// From top to bottom.
class VerticalLayoutGroup : public LayoutGroup {
 public:
  VerticalLayoutGroup() : LayoutGroup(1) {}
};

}  // namespace quarn
