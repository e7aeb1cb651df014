#pragma once

#include <array>

#include "engine/base/rect.h"
#include "engine/scene/transform.h"

namespace quarn {

/// A transform with a rectangle that is laid out against its parent's. The anchors are fractions of the
/// parent's rectangle, and the pivot is the fraction of its own at which the object's position lies.
class RectTransform final : public Transform {
 public:
  /// In local space, where the pivot is the origin.
  const Rect& GetRect() const { return rect; }

  Vector2 AnchorMin() const { return anchorMin; }
  void SetAnchorMin(Vector2 value) { Change(anchorMin, value); }

  Vector2 AnchorMax() const { return anchorMax; }
  void SetAnchorMax(Vector2 value) { Change(anchorMax, value); }

  Vector2 Pivot() const { return pivot; }
  void SetPivot(Vector2 value) { Change(pivot, value); }

  /// How much larger the rectangle is than the space between its anchors.
  Vector2 SizeDelta() const { return sizeDelta; }
  void SetSizeDelta(Vector2 value) { Change(sizeDelta, value); }

  /// The pivot's offset from the same fraction of the space between the anchors.
  Vector2 AnchoredPosition() const { return anchoredPosition; }
  void SetAnchoredPosition(Vector2 value) { Change(anchoredPosition, value); }

  /// The lower left corner's offset from the lower left anchor. Setting it leaves the opposite corner in
  /// place.
  Vector2 OffsetMin() const { return anchoredPosition - Scale(sizeDelta, pivot); }
  void SetOffsetMin(Vector2 value) { SetOffsets(value, OffsetMax()); }

  Vector2 OffsetMax() const { return OffsetMin() + sizeDelta; }
  void SetOffsetMax(Vector2 value) { SetOffsets(OffsetMin(), value); }

  /// Gives the rectangle this width (axis 0) or height (axis 1), whatever the anchors.
  void SetSize(int axis, float size);

  /// Lower left, upper left, upper right, lower right.
  std::array<Vector3, 4> WorldCorners() const;

  void SetLocalPosition(Vector3 position) override;
  RectTransform* AsRect() override { return this; }

 private:
  void FollowParent() override;

  void Change(Vector2& setting, Vector2 value);
  void SetOffsets(Vector2 min, Vector2 max);

  /// The space between the anchors, in the parent's local space.
  Rect AnchorRect() const;

  Vector2 anchorMin{0.5f, 0.5f};
  Vector2 anchorMax{0.5f, 0.5f};
  Vector2 pivot{0.5f, 0.5f};
  Vector2 sizeDelta{100, 100};
  Vector2 anchoredPosition;
  Rect rect{-50, -50, 100, 100};
};

}  // namespace quarn
