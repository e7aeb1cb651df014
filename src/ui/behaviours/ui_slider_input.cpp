/*
 * Keeps one whole number within a range and in step with a slider, two buttons and typed text.
 * Every source ends in ChangeValue, which clamps the number and calls Refresh to move the slider
 * and tell the callback. Two flags cut the loops: isMovingSlider ignores the slider's echo, and
 * isLock silences the callback.
 */
#include "src/ui/behaviours/ui_slider_input.h"

#include "engine/base/log.h"
#include "engine/base/scoped.h"
#include "engine/base/strings.h"
#include "engine/reflect/describe.h"

namespace quarn {

QUARN_DESCRIBE(UISliderInput, Component) {
  type.Field("slider", &UISliderInput::slider, Authored | Scripts);
  type.Field("moreButton", &UISliderInput::moreButton, Authored | Scripts);
  type.Field("lessButton", &UISliderInput::lessButton, Authored | Scripts);
  type.Field("addValue", &UISliderInput::addValue, Authored | Scripts);
  type.Field("subValue", &UISliderInput::subValue, Authored | Scripts);
  type.Field("funcValueChanged", &UISliderInput::funcValueChanged, ScriptsWrite);
  // Authored data fills these three fields directly, while scripts go through the properties
  // below, which clamp and refresh.
  type.Field("mMinValue", &UISliderInput::minValue, Authored);
  type.Field("mMaxValue", &UISliderInput::maxValue, Authored);
  type.Field("mValue", &UISliderInput::value, Authored);
  type.Property("minValue", &UISliderInput::MinValue, &UISliderInput::SetMinValue, Scripts);
  type.Property("maxValue", &UISliderInput::MaxValue, &UISliderInput::SetMaxValue, Scripts);
  type.Property("value", &UISliderInput::GetValue, &UISliderInput::ChangeValue, Scripts);
  type.Method("SetRange", &UISliderInput::SetRange);
  type.Method("SetValue", &UISliderInput::SetValue);
  type.Method("Refresh", &UISliderInput::Refresh);
  type.Method("OnEndEdit", &UISliderInput::OnEndEdit, Messages);
}

void UISliderInput::ChangeValue(int wanted) {
  value = Clamp(wanted, minValue, maxValue);
  Refresh();
}

void UISliderInput::SetMinValue(int limit) {
  // The current value is passed through ChangeValue again because the new limit may exclude it:
  // with a value of 3, a minimum of 5 moves it to 5.
  minValue = limit;
  ChangeValue(value);
}

void UISliderInput::SetMaxValue(int limit) {
  maxValue = limit;
  ChangeValue(value);
}

void UISliderInput::SetRange(int min, int max) {
  SetMinValue(min);
  SetMaxValue(max);
  Refresh();
}

void UISliderInput::SetValue(int wanted) {
  const ScopedValue lock(isLock, true);
  ChangeValue(wanted);
}

void UISliderInput::Refresh() {
  if (slider) {
    // Setting the limits or the value can make the slider report a change. Without this flag, a
    // position held to half-updated limits would come back and overwrite the value.
    const ScopedValue moving(isMovingSlider, true);
    Slider& moved = *slider;
    moved.SetMinValue(static_cast<float>(minValue));
    moved.SetMaxValue(static_cast<float>(maxValue));
    moved.SetValue(static_cast<float>(value));
  }
  if (!isLock) funcValueChanged(value);
}

void UISliderInput::OnEndEdit(std::string_view text) {
  text = Trimmed(text);
  // One leading plus is dropped, so "+5" is read as 5. "+-5" keeps its plus, as it would otherwise
  // pass for -5.
  if (text.starts_with('+') && !text.starts_with("+-")) text.remove_prefix(1);
  if (const auto number = ParseNumber<int>(text)) ChangeValue(*number);
}

void UISliderInput::OnCreate() {
  if (!slider) return LogError("You must set Slider refer object into script!");
  slider->SetWholeNumbers(true);
  RegisterEvents();
}

void UISliderInput::OnDestroy() {
  RemoveListeners();
  funcValueChanged = nullptr;
}

void UISliderInput::RegisterEvents() {
  // Clearing first keeps a repeated registration from handling each event twice.
  RemoveListeners();
  // Wraps a member function as a listener, with its arguments deduced from the handler: a float
  // for the slider, none for a click. The listener holds a Ref and does nothing once this
  // component is gone.
  const auto toSelf = [this]<class... Args>(void (UISliderInput::*handle)(Args...)) {
    return [self = Ref(this), handle](Args... args) {
      if (self) (*self.*handle)(args...);
    };
  };
  slider->onValueChanged.AddListener(toSelf(&UISliderInput::OnSliderValueChanged));
  if (moreButton) moreButton->onClick.AddListener(toSelf(&UISliderInput::OnAddValue));
  if (lessButton) lessButton->onClick.AddListener(toSelf(&UISliderInput::OnSubValue));
}

void UISliderInput::RemoveListeners() {
  if (slider) slider->onValueChanged.RemoveAllListeners();
  if (moreButton) moreButton->onClick.RemoveAllListeners();
  if (lessButton) lessButton->onClick.RemoveAllListeners();
}

void UISliderInput::OnSliderValueChanged(float position) {
  if (!isMovingSlider) ChangeValue(RoundToInt(position));
}

}  // namespace quarn
