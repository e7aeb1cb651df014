#pragma once

#include <string>
#include <vector>

#include "engine/reflect/convert.h"
#include "engine/scene/component.h"

namespace quarn {

/// A method that a template binds to a control's event. It takes the event's argument, or none.
struct AuthoredCall {
  Ref<Component> target;
  std::string method;  ///< A template naming one that the target's class lacks is refused when it loads.

  /// Skipped once the target is gone. A call that fails is logged, naming the control's object and the
  /// method, and does not stop the event.
  void Invoke(const Component& control, const Value& argument) const;
};

/// Raises a control's event: the calls of its template, which no script can remove, then the listeners.
template <class... Args>
void Raise(const Component& control, const std::vector<AuthoredCall>& calls, const Event<Args...>& event,
           const Args... args) {
  for (const AuthoredCall& call : std::vector(calls)) call.Invoke(control, Value(ToValue(args)...));
  event(args...);
}

}  // namespace quarn
