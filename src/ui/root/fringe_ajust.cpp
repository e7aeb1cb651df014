/*
 * Runs a configured Lua snippet on a scene object at creation, picked by comparing the device tag
 * with each config's name. The tag comes from a Lua global and is kept in a static that all
 * instances share, so once one component has read a tag, later ones reuse it. With no configs or
 * no tag, creation ends early and neither the snippet nor the screen orientation is touched.
 */
#include "src/ui/root/fringe_ajust.h"

#include <algorithm>

#include "engine/base/error.h"
#include "engine/base/log.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"
#include "engine/scene/screen.h"

namespace quarn {
namespace {

constexpr std::string_view kCommandMark = "{0}";
constexpr std::string_view kLandscapeDevice = "iphoneX";

/// The tag as text. Scripts may set a number, which reads as Lua's own `tostring` writes it: 5 is "5".
std::string ReadDeviceTag() {
  // Without a main Lua state the tag counts as unset, which gives "" and leaves the next component
  // to ask again.
  const Value tag = LuaState::HasMain() ? LuaState::Main().GetGlobal("user_equip_type") : Value();
  if (tag.IsNone()) return "";
  if (tag.Is(Value::Kind::Number)) return fmt::format("{:.14g}", tag.AsNumber());
  if (!tag.Is(Value::Kind::String))
    throw Error("FringeAjust.equip: user_equip_type is {}, not a device tag", tag.Describe());
  return tag.AsString();
}

}  // namespace

QUARN_DESCRIBE(FringeConfig) {
  type.Field("equipName", &FringeConfig::equipName, Authored | Scripts);
  type.Field("luacmd", &FringeConfig::luacmd, Authored | Scripts);
}

QUARN_DESCRIBE(FringeAjust, Component) {
  type.Field("target", &FringeAjust::target, Authored | Scripts);
  type.Field("configs", &FringeAjust::configs, Authored | Scripts);
  type.StaticField("equip", &FringeAjust::equip, ScriptsRead);
}

void FringeAjust::OnCreate() {
  if (configs.empty()) return;
  if (equip.empty()) equip = ReadDeviceTag();
  if (equip.empty()) return;

  // The first config with the tag wins; a later duplicate is ignored.
  const auto config = std::ranges::find(configs, equip, &FringeConfig::equipName);
  if (config != configs.end()) Guarded([&] { Run(*config); });
  // This doesn't depend on a matching config, only on there being at least one config and a tag.
  if (equip == kLandscapeDevice) Screen::orientation = ScreenOrientation::LandscapeLeft;
}

void FringeAjust::Run(const FringeConfig& config) {
  using Action = Callback<void(Object*)>;
  std::string chunk(luaactionPre);
  // With ":SetActive(false)" the body becomes "arg:SetActive(false)". The template holds the mark,
  // so the search finds it.
  chunk.replace(chunk.find(kCommandMark), kCommandMark.size(), config.luacmd);
  // Running the chunk only defines the function and returns it; the snippet itself runs in the
  // second call, which supplies `arg`.
  const Value result = FromValue<Callback<Value()>>(LuaState::Main().Compile(chunk, "FringeAjust"))();
  if (result.Is(Value::Kind::Script) && result.AsScript().IsFunction())
    FromValue<Action>(result)(target ? static_cast<Object*>(target) : &Owner());
}

}  // namespace quarn
