#pragma once

#include <initializer_list>
#include <map>
#include <optional>
#include <span>
#include <string_view>

#include "engine/base/error.h"
#include "engine/reflect/callable.h"

namespace quarn {

/// Operations of a `T` that callers name with a text, and whose arguments come as a list of values. An
/// operation is a member function, or a captureless lambda that takes the instance first.
template <class T>
class MethodTable {
 public:
  struct Entry {
    template <class Function>
    Entry(std::string_view name, Function method) : name(name), method(detail::MethodCallable<T>(method)) {}

    std::string_view name;
    Callable method;
  };

  MethodTable(std::initializer_list<Entry> entries) {
    for (const Entry& entry : entries) methods.emplace(entry.name, entry.method);
  }

  /// Empty for an unknown name. An argument that is missing or of another type is an error before the
  /// operation runs; surplus ones are ignored.
  std::optional<Value> TryCall(T& self, std::string_view name, std::span<const Value> arguments) const {
    const auto found = methods.find(name);
    if (found == methods.end()) return std::nullopt;
    if (arguments.size() < found->second.parameters.size()) {
      throw Error("index {0} is outside the {0} arguments given to {1}({2})", arguments.size(), name,
                  JoinShapeNames(found->second.parameters));
    }
    using Instance = std::conditional_t<std::is_base_of_v<Reflected, T>, Reflected, T>;
    return found->second(static_cast<Instance*>(&self), arguments.data());
  }

 private:
  std::map<std::string_view, Callable> methods;
};

}  // namespace quarn
