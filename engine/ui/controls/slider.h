#pragma once

#include "engine/scene/rect_transform.h"
#include "engine/ui/controls/selectable.h"

namespace quarn {

/// A control that picks a number from a range by a press or a drag.
class Slider : public Selectable, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  /// The slider sets the anchors of these two, so each travels across its parent. A filled image as the fill
  /// gets its amount set instead.
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  Direction direction = Direction::LeftToRight;

  /// Also when a new range moves the value.
  Event<float> onValueChanged;
  std::vector<AuthoredCall> onValueChangedCalls;

  float MinValue() const { return minValue; }
  void SetMinValue(float limit);

  float MaxValue() const { return maxValue; }
  void SetMaxValue(float limit);

  bool WholeNumbers() const { return wholeNumbers; }
  void SetWholeNumbers(bool on);

  /// Held to the range.
  float GetValue() const { return value; }
  void SetValue(float wanted);
  void SetValueWithoutNotify(float wanted);

  /// The value's place in the range, from 0 to 1; 0 when the range is empty.
  float NormalizedValue() const;
  void SetNormalizedValue(float fraction) { SetValue(Lerp(minValue, maxValue, fraction)); }

  void OnPointerDown(const PointerEventData& event) override;
  void OnDrag(const PointerEventData& event) override;
  bool UsesDragThreshold() const override { return false; }
  void OnEnable() override;

 private:
  int Axis() const { return direction >= Direction::BottomToTop ? 1 : 0; }
  bool IsReversed() const {
    return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  }
  const RectTransform& Track() const;
  void ShowValue() const;

  float minValue = 0;
  float maxValue = 1;
  float value = 0;
  bool wholeNumbers = false;
  Vector2
      grip;  ///< From the handle to the pointer, in screen pixels, so that a handle does not jump when taken.
};

}  // namespace quarn
