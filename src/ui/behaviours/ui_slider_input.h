#pragma once

#include <string_view>

#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"

namespace quarn {

/// A whole number that is picked with a slider, a plus and a minus button, or an input field.
class UISliderInput : public Component {
 public:
  /// Their events are taken over when this component is created.
  Ref<Slider> slider;
  Ref<Button> moreButton;
  Ref<Button> lessButton;

  int addValue = 0;
  int subValue = 0;

  /// Told the value on every refresh, whether or not it has changed.
  Callback<void(int)> funcValueChanged;

  /// Each of these setters holds the value to the range, and refreshes.
  int GetValue() const { return value; }
  void ChangeValue(int wanted);
  int MinValue() const { return minValue; }
  void SetMinValue(int limit);
  int MaxValue() const { return maxValue; }
  void SetMaxValue(int limit);
  void SetRange(int min, int max);

  /// As `ChangeValue`, without `funcValueChanged`.
  void SetValue(int wanted);

  /// Brings the slider in line, and reports the value.
  void Refresh();

  /// For a template to bind to an input field. What is not a whole number is ignored.
  void OnEndEdit(std::string_view text);

  void OnCreate() override;
  void OnDestroy() override;

 private:
  friend struct Description<UISliderInput>;

  void RegisterEvents();
  void RemoveListeners();
  void OnSliderValueChanged(float position);
  void OnAddValue() { ChangeValue(ToInt(static_cast<double>(value) + addValue)); }
  void OnSubValue() { ChangeValue(ToInt(static_cast<double>(value) - subValue)); }

  int minValue = 0;
  int maxValue = 1;
  int value = 0;
  bool isLock = false;
  bool isMovingSlider = false;
};

}  // namespace quarn
