#include "src/devtools/gm_plugin_binders.h"

#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/dropdown.h"
#include "engine/ui/controls/toggle.h"
#include "src/devtools/gm_plugin.h"

namespace quarn {
namespace {

template <class Control>
Control& ControlBeside(const Component& binder) {
  auto* control = binder.Owner().GetComponent<Control>();
  if (!control) throw Error("\"{}\" has no {} to bind", binder.Name(), TypeOf<Control>().name);
  return *control;
}

}  // namespace

QUARN_DESCRIBE(GMPluginBtnAction, Component) {
  type.Internal();
  type.Field("lua", &GMPluginBtnAction::lua, Authored);
}

QUARN_DESCRIBE(GMPluginValueBinder, Component) {
  type.Internal();
  type.Field("luaInit", &GMPluginValueBinder::luaInit, Authored);
  type.Field("lua", &GMPluginValueBinder::lua, Authored);
}

QUARN_DESCRIBE(GMPluginDropdown, GMPluginValueBinder) { type.Internal(); }
QUARN_DESCRIBE(GMPluginInputAction, GMPluginValueBinder) { type.Internal(); }
QUARN_DESCRIBE(GMPluginToggleAction, GMPluginValueBinder) { type.Internal(); }

void GMPluginBtnAction::OnCreate() {
  ControlBeside<Button>(*this).onClick.AddListener([self = Ref(this)] {
    if (self) GMPlugin::DoString(self->lua);
  });
}

template <class Control, class Changed>
void GMPluginValueBinder::Bind(Changed changed) {
  Control& found = ControlBeside<Control>(*this);
  control = &found;
  found.onValueChanged.AddListener([self = Ref(this), changed](const auto& value) {
    if (self) changed(value);
  });
}

void GMPluginValueBinder::Run(const std::string& snippet) const {
  if (!control || !LuaState::HasMain()) return;
  LuaState::Main().SetGlobal(global, ToValue(control));
  GMPlugin::DoString(snippet);
}

void GMPluginDropdown::OnEnable() {
  if (!control) Bind<Dropdown>([this](int) { Run(lua); });
  GMPluginValueBinder::OnEnable();
}

void GMPluginInputAction::OnCreate() {
  Bind<InputField>([this](const std::string&) { Run(lua); });
}

void GMPluginToggleAction::OnCreate() {
  Bind<Toggle>([this](bool on) {
    Run(fmt::format("value={}", on));
    Run(lua);
  });
}

}  // namespace quarn
