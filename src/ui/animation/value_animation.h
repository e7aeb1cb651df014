#pragma once

#include <string>

#include "src/ui/animation/t_tween_animation.h"

namespace quarn {

/// Hands a blended number to a script function, which the scripts' global `get_tweenhelper_fn` gives for
/// `luaCmd` at the first step.
class ValueAnimation : public TTweenAnimation {
 public:
  std::string luaCmd;
  Ref<Component> component;  ///< The function's first argument; the number is its second.
  float from = 0;
  float to = 0;

  void OnDestroy() override;

 protected:
  void TweenPlayIntervarl(float value) override;

 private:
  using StepFunction = Callback<void(Component*, float)>;

  StepFunction FindStepFunction() const;

  StepFunction step;
};

}  // namespace quarn
