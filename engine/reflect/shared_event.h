#pragma once

#include "engine/reflect/convert.h"

namespace quarn {

/// An event that is a value of its own, for a field that scripts may replace. Describe each one that is used,
/// with `EventListeners` as its base.
template <class... Args>
class SharedEvent : public EventListeners {
 public:
  SharedEvent() {
    adapt = [](const Value& function) {
      detail::CheckIsFunction(function);
      return Event<Args...>::Adapt(FromValue<Callback<void(Args...)>>(function));
    };
  }

  void Raise(Args... args) const {
    const typename Event<Args...>::Arguments arguments(args...);
    Call(&arguments);
  }
};

}  // namespace quarn
