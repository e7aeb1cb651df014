/*
 * Drives a slider and its text from one value, either at once or over several frames. SetValue
 * chooses the way: it writes the slider directly, or it stores a target and a speed that Update
 * then follows. Level-ups are a count of full bars still to run, and Update lowers it each time
 * the bar reaches its maximum. The two LevelUp methods only set the mode, range and callback
 * before they hand over to SetValue, which reads them.
 */
#include "src/ui/widgets/slider_component.h"

#include <algorithm>

#include "engine/reflect/describe.h"
#include "engine/scene/time.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"

namespace quarn {
namespace {

/// Halves go away from zero, as a player expects.
double RoundedToTenths(double number) { return std::round(number * 10) / 10; }

}  // namespace

QUARN_DESCRIBE(SliderComponent::ProgressType) {
  type.Enumerator("Progress", SliderComponent::ProgressType::Progress);
  type.Enumerator("Percent", SliderComponent::ProgressType::Percent);
}

QUARN_DESCRIBE(SliderComponent, QuarnComponent) {
  using Self = SliderComponent;
  type.Field("slider", &Self::slider, Authored | Scripts);
  type.Field("isTween", &Self::isTween, Authored | Scripts);
  type.Field("timeGap", &Self::timeGap, Authored | Scripts);
  type.Field("progressText", &Self::progressText, Authored | Scripts);
  type.Field("progressType", &Self::progressType, Authored | Scripts);
  type.Property(
      "maxValue", [](Self& self) { return self.slider->MaxValue(); },
      [](Self& self, float limit) { self.slider->SetMaxValue(limit); }, Scripts);
  type.Property(
      "minValue", [](Self& self) { return self.slider->MinValue(); },
      [](Self& self, float limit) { self.slider->SetMinValue(limit); }, Scripts);
  type.Property(
      "value", [](Self& self) { return self.slider->GetValue(); }, &Self::SetValue, Scripts);
  type.Method("LevelUpAnim", &Self::LevelUpAnim);
  type.Method("LevelUpDir", &Self::LevelUpDir);
}

void SliderComponent::SetValue(float newValue) {
  value = newValue;
  // The direct way also serves an object that is not active in the scene, where the animation is
  // not to run.
  if (!isTween || !Owner().IsActiveInHierarchy()) {
    // An animation that was under way would otherwise carry the bar off again.
    targetValue = -1;
    slider->SetValue(value);
    dirCallback();
  } else if (timeGap > 0) {
    targetValue = value;
    const float levels = static_cast<float>(std::max(deltaLevel, 0)) * slider->MaxValue();
    // The distance includes the full bars. With a maximum of 100, the bar at 30, a new value of 20
    // and two levels, it is 20 - 30 + 200 = 190, which in 0.5 seconds makes a speed of 380.
    speed = (value - slider->GetValue() + levels) / timeGap;
  } else {
    SkipAnimation();
  }
  CalculatePercent();
}

void SliderComponent::LevelUpAnim(float newValue, float min, float max, int lv, Callback<void()> callback) {
  isTween = true;
  SetRange(min, max);
  deltaLevel = lv;
  // Stored before SetValue, which may call it at once when timeGap is not above 0.
  animCallback = std::move(callback);
  SetValue(newValue);
}

void SliderComponent::LevelUpDir(float newValue, float min, float max, Callback<void()> callback) {
  isTween = false;
  SetRange(min, max);
  dirCallback = std::move(callback);
  SetValue(newValue);
}

std::string SliderComponent::ShortNum(float num) {
  // Rounded before formatting, because 12500 is exactly 1.25 and the format alone would turn that
  // into 1.2 instead of 1.3.
  if (std::abs(num) >= 1e8f) return fmt::format("{:.1f}亿", RoundedToTenths(num / 1e8));
  if (std::abs(num) >= 1e4f) return fmt::format("{:.1f}万", RoundedToTenths(num / 1e4));
  return fmt::format("{:.7g}", num);
}

void SliderComponent::Update() {
  if (!isTween || !(targetValue >= 0) || !slider) return;
  const float next = slider->GetValue() + speed * Time::deltaTime;
  if (deltaLevel <= 0) {
    // Stops at the target in either direction, so a long frame cannot carry the bar past it.
    const float shown = speed > 0 ? std::min(next, targetValue) : std::max(next, targetValue);
    if (shown == targetValue) targetValue = -1;
    slider->SetValue(shown);
  } else {
    const bool isFull = next >= slider->MaxValue();
    slider->SetValue(next);
    // Setting the slider may have run other code, so the reference is tested again.
    if (isFull && slider) {
      slider->SetValue(0);
      // Lowered before the callback, so that a new count set in there is kept.
      --deltaLevel;
      animCallback();
    }
  }
  CalculatePercent();
}

void SliderComponent::SetRange(float min, float max) const {
  slider->SetMaxValue(max);
  slider->SetMinValue(min);
}

void SliderComponent::SkipAnimation() {
  // The count is taken out first, so a callback that starts another animation does not change this
  // loop.
  const int levels = std::exchange(deltaLevel, 0);
  targetValue = -1;
  slider->SetValue(value);
  for (int i = 0; i < levels; ++i) animCallback();
}

void SliderComponent::CalculatePercent() const {
  if (!progressText || !slider) return;
  const float max = slider->MaxValue();
  if (progressType == ProgressType::Progress)
    return progressText->SetText(ShortNum(value) + "/" + ShortNum(max));
  // A maximum of 0 shows 0% instead of dividing by it; 1 of 3 shows 33%.
  progressText->SetText(fmt::format("{}%", max == 0 ? 0 : ToInt(std::round(value / max * 100))));
}

}  // namespace quarn
