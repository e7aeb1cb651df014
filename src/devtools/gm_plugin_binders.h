#pragma once

#include <string>

#include "engine/scene/component.h"

// Components that run the GM panel's snippets for the control on their object.

namespace quarn {

class GMPluginBtnAction : public Component {
 public:
  std::string lua;  ///< Runs on each click.

  void OnCreate() override;
};

/// The base of the binders of controls that hold a value. A snippet finds its control in a global.
class GMPluginValueBinder : public Component {
 public:
  std::string luaInit;  ///< Runs each time the binder is switched on.
  std::string lua;      ///< Runs on each change of the value.

  void OnEnable() override { Run(luaInit); }

 protected:
  explicit GMPluginValueBinder(const char* global) : global(global) {}

  /// Takes the object's `Control`, and has `changed` called with each new value for as long as this binder
  /// lives.
  template <class Control, class Changed>
  void Bind(Changed changed);

  void Run(const std::string& snippet) const;

  Ref<Component> control;

 private:
  const char* global;
};

class GMPluginDropdown : public GMPluginValueBinder {
 public:
  GMPluginDropdown() : GMPluginValueBinder("gm_plugin_dropdown") {}
  void OnEnable() override;
};

class GMPluginInputAction : public GMPluginValueBinder {
 public:
  GMPluginInputAction() : GMPluginValueBinder("gm_plugin_input_herolv") {}
  void OnCreate() override;
};

/// Its `lua` also finds the new state in `value`.
class GMPluginToggleAction : public GMPluginValueBinder {
 public:
  GMPluginToggleAction() : GMPluginValueBinder("gm_plugin_toggle") {}
  void OnCreate() override;
};

}  // namespace quarn
