#pragma once

#include "engine/scene/component.h"

namespace quarn {

/// Calls the per-frame hooks of the running components that have them, in the order in which those were
/// enabled.
class ComponentHooks {
 public:
  static void Join(Component& component);
  static void Leave(Component& component);

  static void CallOnFirstFrame();
  static void CallUpdate();
  static void CallAfterUpdate();

 private:
  static void Add(Component& component, Component::Hook hook);
  static void Remove(Component& component, Component::Hook hook);
  static void CloseGaps(Component::Hook hook);

  template <Component::Hook hook, void (Component::*method)()>
  static void CallAll();
};

}  // namespace quarn
