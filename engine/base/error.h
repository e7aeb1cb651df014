#pragma once

#include <fmt/core.h>

#include <stdexcept>
#include <utility>

namespace quarn {

/// The failure of an operation. Scripts receive it as a script error; the frame loop logs it and goes on.
class Error : public std::runtime_error {
 public:
  template <class... Args>
  explicit Error(fmt::format_string<Args...> format, Args&&... args)
      : std::runtime_error(fmt::format(format, std::forward<Args>(args)...)) {}
};

/// `items[index]`, for an index that comes from a script or a file: one outside the list is an error.
template <class Items>
decltype(auto) At(Items& items, long long index) {
  if (index < 0 || static_cast<size_t>(index) >= items.size()) {
    throw Error("index {} is outside a list of {}", index, items.size());
  }
  return items[static_cast<size_t>(index)];
}

}  // namespace quarn
