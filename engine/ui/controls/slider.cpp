/*
 * Holds a number within limits and shows it by moving the anchors of a handle and a fill. Setters,
 * presses and drags all end in SetValueWithoutNotify, which rounds, clamps and redraws; SetValue
 * wraps it and raises the event when the stored number differs. Pointer positions become a
 * fraction of the track's length, and ShowValue turns the value back into such a fraction, both
 * mirrored for reversed directions.
 */
#include "engine/ui/controls/slider.h"

#include <cmath>

#include "engine/ui/events/describe_handlers.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_utility.h"

namespace quarn {
namespace {

/// Anchors the rectangle between two fractions of its parent along the axis, and to all of it across.
void Span(RectTransform& rect, int axis, float from, float to) {
  Vector2 min{0, 0};
  Vector2 max{1, 1};
  min[axis] = from;
  max[axis] = to;
  rect.SetAnchorMin(min);
  rect.SetAnchorMax(max);
}

}  // namespace

QUARN_DESCRIBE(Slider::Direction) {
  type.Enumerator("LeftToRight", Slider::Direction::LeftToRight);
  type.Enumerator("RightToLeft", Slider::Direction::RightToLeft);
  type.Enumerator("BottomToTop", Slider::Direction::BottomToTop);
  type.Enumerator("TopToBottom", Slider::Direction::TopToBottom);
}

QUARN_DESCRIBE(Slider, Selectable) {
  type.Field("fillRect", &Slider::fillRect, Authored | Scripts);
  type.Field("handleRect", &Slider::handleRect, Authored | Scripts);
  type.Field("direction", &Slider::direction, Authored | Scripts);
  // The limits and the rounding come before the value because SetValue clamps to the range in
  // force: a 50 applied while the maximum is still 1 would be stored as 1.
  type.Property("minValue", &Slider::MinValue, &Slider::SetMinValue, Authored | Scripts);
  type.Property("maxValue", &Slider::MaxValue, &Slider::SetMaxValue, Authored | Scripts);
  type.Property("wholeNumbers", &Slider::WholeNumbers, &Slider::SetWholeNumbers, Authored | Scripts);
  type.Property("value", &Slider::GetValue, &Slider::SetValue, Authored | Scripts);
  type.Property("normalizedValue", &Slider::NormalizedValue, &Slider::SetNormalizedValue, Scripts);
  type.Field("onValueChanged", &Slider::onValueChanged, ScriptsRead);
  type.Field("onValueChangedCalls", &Slider::onValueChangedCalls, Authored);
  type.Method("SetValueWithoutNotify", &Slider::SetValueWithoutNotify);
  DescribePointerHandlers(type);
}

void Slider::SetMinValue(float limit) {
  minValue = limit;
  // Setting the value to itself clamps it to the new range, and raises the event if that moved it.
  SetValue(value);
}

void Slider::SetMaxValue(float limit) {
  maxValue = limit;
  SetValue(value);
}

void Slider::SetWholeNumbers(bool on) {
  wholeNumbers = on;
  SetValue(value);
}

void Slider::SetValue(float wanted) {
  const float before = value;
  SetValueWithoutNotify(wanted);
  if (value != before) Raise(*this, onValueChangedCalls, onValueChanged, value);
}

void Slider::SetValueWithoutNotify(float wanted) {
  // Rounding comes before the clamp, so the limits have the last word. In the default rounding
  // mode halves go to the even number: 2.5 gives 2 and 3.5 gives 4.
  value = Clamp(wholeNumbers ? std::nearbyint(wanted) : wanted, minValue, maxValue);
  // Until the slider is created only the number is stored; OnEnable shows it later.
  if (IsCreated()) ShowValue();
}

float Slider::NormalizedValue() const {
  return maxValue > minValue ? Clamp01((value - minValue) / (maxValue - minValue)) : 0;
}

void Slider::OnPointerDown(const PointerEventData& event) {
  Selectable::OnPointerDown(event);
  grip = {};
  if (handleRect && RectContainsScreenPoint(*handleRect, event.position, event.pressEventCamera)) {
    // A press on the handle leaves the value alone and only records the offset, which OnDrag
    // subtracts from each later position. A press elsewhere keeps a zero grip and moves the value
    // to the pointer at once.
    grip = event.position - WorldToScreenPoint(handleRect->Position(), event.pressEventCamera);
  } else {
    OnDrag(event);
  }
}

void Slider::OnDrag(const PointerEventData& event) {
  const RectTransform& track = Track();
  const float length = track.GetRect().Size()[Axis()];
  const auto point = ScreenPointToLocalPoint(track, event.position - grip, event.pressEventCamera);
  if (!IsUsable() || !point || length <= 0) return;

  const float fraction = (*point - track.GetRect().Min())[Axis()] / length;
  // On a track 200 long, a point 50 from its minimum gives 0.25, or 0.75 when reversed; in a range
  // of 0 to 10 that sets 2.5 or 7.5. Points beyond the ends are held by the clamp in
  // SetValueWithoutNotify.
  SetNormalizedValue(IsReversed() ? 1 - fraction : fraction);
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  ShowValue();
}

// The anchors are fractions of the parent, so drags are measured on the handle's parent, else the
// fill's, else the slider's own rectangle.
const RectTransform& Slider::Track() const {
  for (const RectTransform* part : {handleRect.Get(), fillRect.Get()}) {
    if (part && part->Parent() && part->Parent()->AsRect()) return *part->Parent()->AsRect();
  }
  return GetRectTransform();
}

void Slider::ShowValue() const {
  const float start = IsReversed() ? 1 : 0;
  const float end = IsReversed() ? 1 - NormalizedValue() : NormalizedValue();
  // For 15 in a range of 10 to 30 the handle sits at 0.25; reversed, it sits at 0.75 and the fill
  // spans 0.75 to 1.
  if (handleRect) Span(*handleRect, Axis(), end, end);
  if (!fillRect) return;

  auto* image = fillRect->Owner().GetComponent<Image>();
  if (image && image->GetImageType() == Image::ImageType::Filled) {
    image->SetFillAmount(NormalizedValue());
  } else {
    Span(*fillRect, Axis(), std::min(start, end), std::max(start, end));
  }
}

}  // namespace quarn
