#pragma once

#include <string_view>

#include "engine/base/log.h"

namespace quarn {

/// Reports a failure that the framework does not throw. The function names the severity; each only logs.
struct ExceptionHandler {
  /// The operation ends without its result, and the client goes on.
  static void HandleNormalException(std::string_view info) { WriteLog(LogLevel::Error, info); }

  /// The client cannot go on after this.
  static void HandleWorseException(std::string_view info) { WriteLog(LogLevel::Error, info); }

  /// A state that the design rules out.
  static void HandleImpossible(std::string_view info) { WriteLog(LogLevel::Error, info); }

  static void HandleWarn(std::string_view info) { WriteLog(LogLevel::Info, info); }
};

}  // namespace quarn
