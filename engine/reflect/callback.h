#pragma once

#include <concepts>
#include <cstddef>
#include <memory>
#include <type_traits>
#include <utility>

namespace quarn {

template <class Signature>
class Callback;

/// A C++ or script function that may be unset. Calling an unset one does nothing and gives the default
/// result. Copies are cheap and share the function, and a call holds its own, so a callback may clear or
/// replace itself.
template <class Result, class... Args>
class Callback<Result(Args...)> {
 public:
  Callback() = default;
  Callback(std::nullptr_t) {}

  template <class Function>
    requires(!std::same_as<Function, Callback> && std::is_invocable_r_v<Result, Function&, Args...>)
  Callback(Function function) : target(new Holder<Function>(std::move(function))) {}

  Result operator()(Args... args) const {
    if (const std::shared_ptr<Target> held = target) return held->Call(std::forward<Args>(args)...);
    return Result();
  }

  explicit operator bool() const { return target != nullptr; }

  /// The function inside, when it is a `Function`.
  template <class Function>
  const Function* Holds() const {
    const auto* holder = dynamic_cast<const Holder<Function>*>(target.get());
    return holder ? &holder->function : nullptr;
  }

 private:
  struct Target {
    virtual ~Target() = default;
    virtual Result Call(Args... args) = 0;
  };

  template <class Function>
  struct Holder final : Target {
    explicit Holder(Function function) : function(std::move(function)) {}
    Result Call(Args... args) override { return static_cast<Result>(function(std::forward<Args>(args)...)); }

    Function function;
  };

  std::shared_ptr<Target> target;
};

}  // namespace quarn
