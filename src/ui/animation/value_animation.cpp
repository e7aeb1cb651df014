/*
 * Turns the steps of a tween into calls of a script function. The first step looks the function up
 * and the later ones reuse it until `OnDestroy`, so a `luaCmd` changed in between has no effect.
 */
#include "src/ui/animation/value_animation.h"

#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

constexpr std::string_view kStepFunctionFinder = "get_tweenhelper_fn";

}  // namespace

QUARN_DESCRIBE(ValueAnimation, TTweenAnimation) {
  type.Field("luaCmd", &ValueAnimation::luaCmd, Authored | Scripts);
  type.Field("component", &ValueAnimation::component, Authored | Scripts);
  type.Field("from", &ValueAnimation::from, Authored | Scripts);
  type.Field("to", &ValueAnimation::to, Authored | Scripts);
}

void ValueAnimation::OnDestroy() {
  TTweenAnimation::OnDestroy();
  step = nullptr;
}

void ValueAnimation::TweenPlayIntervarl(float value) {
  // A failed search throws and leaves `step` empty, so the next step searches again.
  if (!step) step = FindStepFunction();
  // Not clamped, so an easing that overshoots carries through: from 10 to 20, a `value` of 1.1
  // gives 21.
  step(component, LerpUnclamped(from, to, value));
}

ValueAnimation::StepFunction ValueAnimation::FindStepFunction() const {
  using Finder = Callback<StepFunction(const std::string&)>;
  const auto find = FromValue<Finder>(LuaState::Main().GetGlobal(kStepFunctionFinder));
  if (!find) throw Error("the scripts do not define {}", kStepFunctionFinder);
  StepFunction found = find(luaCmd);
  if (!found) throw Error("{} gives no function for \"{}\"", kStepFunctionFinder, luaCmd);
  return found;
}

}  // namespace quarn
