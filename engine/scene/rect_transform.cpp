/*
 * Lays out a rectangle from anchors, pivot, size delta and anchored position. A change to one of
 * these leads to FollowParent, which recomputes the local position and the rectangle and passes a
 * changed rectangle on to the children. The result is stored, so reading it does no layout.
 */
#include "engine/scene/rect_transform.h"

#include <cstring>

#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {

QUARN_DESCRIBE(RectTransform, Transform) {
  type.Property("anchorMin", &RectTransform::AnchorMin, &RectTransform::SetAnchorMin, Authored | Scripts);
  type.Property("anchorMax", &RectTransform::AnchorMax, &RectTransform::SetAnchorMax, Authored | Scripts);
  type.Property("pivot", &RectTransform::Pivot, &RectTransform::SetPivot, Authored | Scripts);
  type.Property("sizeDelta", &RectTransform::SizeDelta, &RectTransform::SetSizeDelta, Authored | Scripts);
  type.Property("anchoredPosition", &RectTransform::AnchoredPosition, &RectTransform::SetAnchoredPosition,
                Authored | Scripts);
  type.Property("offsetMin", &RectTransform::OffsetMin, &RectTransform::SetOffsetMin, Scripts);
  type.Property("offsetMax", &RectTransform::OffsetMax, &RectTransform::SetOffsetMax, Scripts);
  type.Property("rect", &RectTransform::GetRect);
}

void RectTransform::SetSize(int axis, float size) {
  Vector2 delta = sizeDelta;
  delta[axis] = size - AnchorRect().Size()[axis];
  SetSizeDelta(delta);
}

std::array<Vector3, 4> RectTransform::WorldCorners() const {
  const auto corner = [this](float x, float y) { return TransformPoint(ToVector3(rect.PointAt({x, y}))); };
  return {corner(0, 0), corner(0, 1), corner(1, 1), corner(1, 0)};
}

void RectTransform::SetLocalPosition(Vector3 position) {
  // Solves FollowParent's formula for the anchored position, so that the next layout arrives at
  // this same position.
  anchoredPosition = ToVector2(position) - AnchorRect().PointAt(pivot);
  Transform::SetLocalPosition(position);
}

void RectTransform::FollowParent() {
  const Rect anchors = AnchorRect();
  Transform::SetLocalPosition(ToVector3(anchors.PointAt(pivot) + anchoredPosition, LocalPosition().z));

  // In a parent 400 wide with anchors 0 and 1, a delta of -20 gives a width of 380, and a pivot of
  // 0.5 puts the left edge at -190.
  const Vector2 size = anchors.Size() + sizeDelta;
  const Vector2 corner = -Scale(size, pivot);
  const Rect placed{corner.x, corner.y, size.x, size.y};
  // By bits, because a NaN differs from itself and would report a change for ever.
  if (std::memcmp(&placed, &rect, sizeof rect) == 0) return;  // NOLINT(bugprone-suspicious-memory-comparison)
  // Stored before the children follow, as they read it through AnchorRect; the owner's components
  // are notified once the children are laid out.
  rect = placed;
  for (int i = 0; i < ChildCount(); ++i) GetChild(i).FollowParent();
  Owner().Notify(&Component::OnRectChanged);
}

void RectTransform::Change(Vector2& setting, Vector2 value) {
  if (std::exchange(setting, value) != value) FollowParent();
}

void RectTransform::SetOffsets(Vector2 min, Vector2 max) {
  // Offsets 10 and -30 with pivot 0.5 give a size delta of -40 and an anchored position of 10 - 20
  // = -10. Both are set before the one layout, so no half-changed rectangle is reported.
  sizeDelta = max - min;
  anchoredPosition = min + Scale(sizeDelta, pivot);
  FollowParent();
}

Rect RectTransform::AnchorRect() const {
  const RectTransform* above = Parent() ? Parent()->AsRect() : nullptr;
  // With no rectangle above, there is no space between the anchors, and the size delta is the size
  // itself.
  if (!above) return {};
  return Rect::Between(above->rect.PointAt(anchorMin), above->rect.PointAt(anchorMax));
}

}  // namespace quarn
