#pragma once

#include <string>
#include <vector>

#include "engine/reflect/convert.h"
#include "engine/scene/component.h"

namespace quarn {

/// A method that a template binds to a control's event. It takes the event's argument, or none.
struct AuthoredCall {
  Ref<Component> target;
  std::string method;

  /// Skipped once the target is gone. A method described for none of templates, scripts and messages is an
  /// error.
  void Invoke(const Value& argument) const;
};

/// Raises a control's event: the calls of its template, which no script can remove, then the listeners.
template <class... Args>
void Raise(const std::vector<AuthoredCall>& calls, const Event<Args...>& event, const Args... args) {
  for (const AuthoredCall& call : std::vector(calls)) call.Invoke(Value(ToValue(args)...));
  event(args...);
}

}  // namespace quarn
