#pragma once

#include <string>

#include "engine/reflect/value.h"

namespace quarn {

/// JSON text to and from tables of the scripts' Lua state.
struct LuaJson {
  /// The table of a JSON object, in which a null is a missing key. None for any other top level, and for text
  /// that is broken or too deeply nested.
  static Value decode(const std::string& json);

  static std::string encode(const Value& table);

  /// A list when the table's traversal yields the keys 1, 2, 3 and so on, or none at all; otherwise a map,
  /// with number keys as their text. A table that holds itself, or a value that JSON cannot hold, is an
  /// error.
  static Value ParseTable(const Value& table);

  /// As `ParseTable` for a table; any other value as it is.
  static Value ParseValue(const Value& value);
};

}  // namespace quarn
