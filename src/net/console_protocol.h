#pragma once

namespace quarn {

/// What the Lua console and its tool agree on. Each packet holds its type and one string.
struct ConsoleProtocol {
  static constexpr int kPort = 13214;
  static constexpr int kLuaText = 99;      ///< From the tool: code to run.
  static constexpr int kOutputLine = 301;  ///< To the tool: a printed line or a script error.
};

}  // namespace quarn
