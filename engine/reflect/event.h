#pragma once

#include <cstdint>
#include <memory>
#include <tuple>
#include <vector>

#include "engine/reflect/callback.h"
#include "engine/reflect/object.h"

namespace quarn {

class Value;

/// Names one listener of an event; 0 names none.
using ListenerId = uint64_t;

/// The listeners of an event, whatever its arguments. This is the event as scripts see it.
class EventListeners : public Shared {
 public:
  /// A script function, or a C++ function that takes a pointer to the tuple of the arguments.
  using Listener = Callback<void(const void* arguments)>;

  struct Entry {
    ListenerId id;
    Listener call;
  };

  /// Makes a listener of a script function. Set when the event is first handed to a script.
  Listener (*adapt)(const Value& function) = nullptr;

  ListenerId Add(Listener listener);
  void Remove(ListenerId id);
  void RemoveAll() { entries.reset(); }
  bool Empty() const { return !entries || entries->empty(); }
  void Call(const void* arguments) const;

 private:
  // Replaced and never changed, so that a call in progress keeps the list that it started with.
  std::shared_ptr<const std::vector<Entry>> entries;
  ListenerId lastId = 0;
};

/// Any number of callbacks, called in the order in which they were added. Adding or removing listeners during
/// a call takes effect from the next call, and an error ends the call. Without listeners it costs nothing.
template <class... Args>
class Event {
 public:
  using Arguments = std::tuple<const Args&...>;

  Event() = default;
  Event(Event&&) noexcept = default;
  Event& operator=(Event&&) noexcept = default;

  /// An unset callback is not added.
  ListenerId AddListener(Callback<void(Args...)> listener) {
    return listener ? Listeners().Add(Adapt(std::move(listener))) : 0;
  }

  void RemoveListener(ListenerId id) {
    if (listeners) listeners->Remove(id);
  }

  void RemoveAllListeners() {
    if (listeners) listeners->RemoveAll();
  }

  /// Whether anything listens.
  explicit operator bool() const { return listeners && !listeners->Empty(); }

  void operator()(Args... args) const {
    const Arguments arguments(args...);
    if (listeners) listeners->Call(&arguments);
  }

  EventListeners& Listeners() const {
    if (!listeners) listeners = std::make_shared<EventListeners>();
    return *listeners;
  }

  static EventListeners::Listener Adapt(Callback<void(Args...)> listener) {
    return [listener](const void* arguments) {
      std::apply(listener, *static_cast<const Arguments*>(arguments));
    };
  }

 private:
  mutable std::shared_ptr<EventListeners> listeners;
};

}  // namespace quarn
