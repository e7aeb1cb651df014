#pragma once

#include <utility>

namespace quarn {

/// Runs an action when the scope is left, by whatever way.
template <class Action>
class ScopeExit {
 public:
  explicit ScopeExit(Action action) : action(std::move(action)) {}
  ScopeExit(const ScopeExit&) = delete;
  ScopeExit& operator=(const ScopeExit&) = delete;
  ~ScopeExit() { action(); }

 private:
  Action action;
};

/// Gives a variable a value until the scope is left.
template <class T>
class ScopedValue {
 public:
  ScopedValue(T& variable, T value)
      : variable(variable), previous(std::exchange(variable, std::move(value))) {}
  ScopedValue(const ScopedValue&) = delete;
  ScopedValue& operator=(const ScopedValue&) = delete;
  ~ScopedValue() { variable = std::move(previous); }

 private:
  T& variable;
  T previous;
};

/// The deleter of a `std::unique_ptr` that holds a C library's handle.
template <auto Free>
struct FreeWith {
  template <class T>
  void operator()(T* handle) const {
    Free(handle);
  }
};

}  // namespace quarn
