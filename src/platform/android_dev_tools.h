#pragma once

#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/device/device.h"
#include "engine/reflect/convert.h"

namespace quarn {

/// A text of the Android side or the scripts, either of which may give none.
using NativeText = std::optional<std::string>;

struct AndroidDevTools {
  /// Calls a static Android method and gives its result as a `T`. A failure of the Android side, and a result
  /// of another type, is an error; the class handle is released either way.
  template <class T = void>
  static T CallJavaStatic(std::string_view clazz, std::string_view method,
                          std::initializer_list<Value> args = {}) {
    const Value result = Device::Current().OpenClass(clazz)->CallStatic(method, args);
    if constexpr (!std::is_void_v<T>) return FromValue<T>(result);
  }
};

}  // namespace quarn
