#pragma once

#include <span>
#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace quarn {

/// An open class of the Android side; dropping the last pointer to it releases the handle.
class AndroidClass {
 public:
  virtual ~AndroidClass() = default;

  /// Arguments are strings, booleans, integers and proxies. A missing method, and an exception that the
  /// method throws, is an error.
  virtual Value CallStatic(std::string_view method, std::span<const Value> arguments) = 0;
};

/// Implements an interface of the Android side, which keeps the proxy for as long as it likes and may call it
/// on any of its threads.
class AndroidProxy : public Shared {
 public:
  explicit AndroidProxy(std::string interfaceName) : interfaceName(std::move(interfaceName)) {}

  virtual void Invoke(std::string_view method, std::span<const Value> arguments) = 0;

  const std::string interfaceName;
};

/// The Android side's way to the scene.
struct AndroidMessages {
  /// In the next frame, calls `method` on the components of the active object of that name. Only methods that
  /// are described with `Messages` can be named; they take `text`, or nothing. Any thread may call this.
  static void Send(std::string objectName, std::string method, std::string text = {});
};

}  // namespace quarn
