/*
 * Corrects layouts for a notched screen from shared static values. `NotchAdjust::OnEnable` calls
 * the virtual `Adjust` once for each component, while a direct call to `Adjust` passes by both the
 * notch check and the flag. `NoNotchAdjust` keeps no flag, since it sets an absolute offset that
 * can be repeated without adding up.
 */
#include "src/ui/core/notch_adjust.h"

#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"

namespace quarn {

QUARN_DESCRIBE(NotchAdjust, Component) {
  type.StaticField("notchWidth", &NotchAdjust::notchWidth, Scripts);
  type.StaticField("notchBg", &NotchAdjust::notchBg, Scripts);
  type.StaticField("isNotch", &NotchAdjust::isNotch, Scripts);
  type.Method("Adjust", &NotchAdjust::Adjust);
}

QUARN_DESCRIBE(NotchAdjustPos, NotchAdjust) {
  type.Field("_offset", &NotchAdjustPos::_offset, Authored | Scripts);
}

QUARN_DESCRIBE(NotchAdjustSize, NotchAdjust) {
  type.Field("_size", &NotchAdjustSize::_size, Authored | Scripts);
}

QUARN_DESCRIBE(NotchAdjustSizeOffset, NotchAdjust) {
  type.Field("offset", &NotchAdjustSizeOffset::offset, Authored | Scripts);
}

QUARN_DESCRIBE(NoNotchAdjust, Component) { type.Field("direct", &NoNotchAdjust::direct, Authored | Scripts); }

void NotchAdjust::OnEnable() {
  // Without a notch the flag stays false, so a component enabled before `isNotch` was set still
  // gets its turn at a later switch-on.
  if (!isNotch || isAdjusted) return;
  Adjust();
  isAdjusted = true;
}

void NotchAdjustPos::Adjust() {
  // Written back to the field; (0, 5) becomes (60, 5) at the default width.
  if (_offset.x == 0) _offset.x = notchWidth;
  RectTransform& rect = GetRectTransform();
  rect.SetAnchoredPosition(rect.AnchoredPosition() + _offset);
}

void NotchAdjustSize::Adjust() { GetRectTransform().SetSizeDelta(_size == Vector2{} ? notchBg : _size); }

void NotchAdjustSizeOffset::Adjust() {
  RectTransform& rect = GetRectTransform();
  rect.SetSizeDelta(rect.SizeDelta() + offset);
}

void NoNotchAdjust::OnEnable() {
  if (!NotchAdjust::isNotch) return;
  GetRectTransform().SetOffsetMax({0, static_cast<float>(direct) * NotchAdjust::notchWidth});
}

}  // namespace quarn
