#pragma once

#include <string>

#include "engine/reflect/callback.h"
#include "src/ui/core/refer_game_objects.h"

namespace quarn {

class Slider;
class Text;

/// A progress bar with a text, which can fill smoothly and run through several level-ups on the way.
class SliderComponent : public QuarnComponent {
 public:
  enum class ProgressType { Progress, Percent };

  Ref<Slider> slider;
  bool isTween = false;    ///< Changes of the value are animated, while the object is active.
  float timeGap = 0.5f;    ///< The seconds that such a change takes.
  Ref<Text> progressText;  ///< Shows the value that was set, not the animated one.
  ProgressType progressType = ProgressType::Percent;

  void SetValue(float newValue);

  /// Fills the bar `lv` times, calling back after each, and then rises to the value. Without a `timeGap` it
  /// calls back `lv` times at once.
  void LevelUpAnim(float newValue, float min, float max, int lv, Callback<void()> callback);

  /// Shows the value at once. The callback also follows every later change that is not animated.
  void LevelUpDir(float newValue, float min, float max, Callback<void()> callback);

  /// Large numbers in ten thousands or hundred millions: 25000 is "2.5万".
  static std::string ShortNum(float num);

 private:
  void Update() override;

  void SetRange(float min, float max) const;
  void SkipAnimation();
  void CalculatePercent() const;

  float value = 0;
  float targetValue = -1;  ///< Negative while nothing is animated.
  float speed = 0.02f;
  int deltaLevel = 0;
  Callback<void()> animCallback;
  Callback<void()> dirCallback;
};

}  // namespace quarn
