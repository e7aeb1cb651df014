/*
 * Fits objects to fixed proportions or to the shape of the screen. Two of the components share
 * `WantedSize`, which derives a size from the parent rectangle; one applies it as a size with room
 * for the notch, the other as a scale. The third ignores the parent and interpolates a scale from
 * the screen's proportions.
 */
#include "src/ui/root/ratio_adjust.h"

#include <algorithm>
#include <optional>

#include "engine/base/maths.h"
#include "engine/reflect/describe.h"
#include "engine/scene/rect_transform.h"
#include "engine/scene/screen.h"
#include "src/ui/core/notch_adjust.h"

namespace quarn {
namespace {

// A notch of 80 makes the object 80 taller and moves it up by 20.
constexpr float kRaisePerNotch = 0.25f;

// The two `AdjustType` enums are distinct types with the same enumerators, so a template describes
// both; `DescribeAdapter` does likewise for their classes.
template <class AdjustType>
void DescribeAdjustType(TypeBuilder<AdjustType>& type) {
  type.Enumerator("Width", AdjustType::Width);
  type.Enumerator("Height", AdjustType::Height);
}

template <class Adapter>
void DescribeAdapter(TypeBuilder<Adapter>& type) {
  // The word `template` is needed because the type of `type` depends on `Adapter`; without it the
  // "<" would be read as less-than.
  type.template Requires<RectTransform>();
  type.Field("supposeRatio", &Adapter::supposeRatio, Authored | Scripts);
  type.Field("adjustType", &Adapter::adjustType, Authored | Scripts);
  type.Method("UpdateSize", &Adapter::UpdateSize);
}

/// None without a parent rectangle, and for a ratio that gives no size.
template <class Adapter>
std::optional<Vector2> WantedSize(const Adapter& adapter) {
  Transform* parent = adapter.GetTransform().Parent();
  if (!parent || !parent->AsRect()) return std::nullopt;
  const int matched = adapter.adjustType == Adapter::AdjustType::Width ? 0 : 1;
  Vector2 size = parent->AsRect()->GetRect().Size();
  // `matched` is the axis taken from the parent and `1 - matched` the derived one. For Height, a
  // ratio of 16 : 9 and a parent of 2400 x 1080, the width becomes 1080 * 16 / 9 = 1920.
  size[1 - matched] = size[matched] * adapter.supposeRatio[1 - matched] / adapter.supposeRatio[matched];
  // A 0 on the matched side of the ratio divides by zero, and the caller then leaves the object as
  // it is.
  return IsFinite(size) ? std::optional(size) : std::nullopt;
}

}  // namespace

QUARN_DESCRIBE(RatioAdjust::AdjustType) { DescribeAdjustType(type); }
QUARN_DESCRIBE(RatioAdjust, Component) { DescribeAdapter(type); }
QUARN_DESCRIBE(RatioAdjustScale::AdjustType) { DescribeAdjustType(type); }
QUARN_DESCRIBE(RatioAdjustScale, Component) { DescribeAdapter(type); }

QUARN_DESCRIBE(RatioAdjustScaleSelf, Component) {
  type.Field("ratioMin", &RatioAdjustScaleSelf::ratioMin, Authored | Scripts);
  type.Field("ratioMax", &RatioAdjustScaleSelf::ratioMax, Authored | Scripts);
}

void RatioAdjust::UpdateSize() {
  const std::optional<Vector2> size = WantedSize(*this);
  if (!size) return;
  const Vector2 notch{0, NotchAdjust::isNotch ? NotchAdjust::notchWidth : 0};
  RectTransform& rect = GetRectTransform();
  rect.SetSizeDelta(*size + notch);
  rect.SetAnchoredPosition(rect.AnchoredPosition() + notch * kRaisePerNotch);
}

void RatioAdjustScale::UpdateSize() {
  const std::optional<Vector2> size = WantedSize(*this);
  if (!size) return;
  const Rect own = GetRectTransform().GetRect();
  const Vector2 scale{size->x / own.width, size->y / own.height};
  // An own side of 0 gives no finite scale, so the old one stays. Depth takes the smaller factor:
  // 960 x 1080 fitted to 1920 x 1080 scales by 2, 1 and 1.
  if (IsFinite(scale)) GetTransform().SetLocalScale(ToVector3(scale, std::min(scale.x, scale.y)));
}

void RatioAdjustScaleSelf::OnCreate() {
  const float tallness = Screen::Size().y / Screen::Size().x;
  const float low = ratioMin.y / ratioMin.x;
  const float high = ratioMax.y / ratioMax.x;
  // Clamping comes first, so a screen beyond either end gets that end's scale. With ends of 16 / 9
  // and 2.2 and scales of 1 and 1.2, a tallness of 2 lies about 0.53 along the range and gives
  // about 1.11.
  const float scale = Lerp(ratioMin.z, ratioMax.z, (Clamp(tallness, low, high) - low) / (high - low));
  GetTransform().SetLocalScale(kUnitScale * scale);
}

}  // namespace quarn
