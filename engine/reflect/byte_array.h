#pragma once

#include <string>
#include <utility>

#include "engine/reflect/object.h"

namespace quarn {

/// Bytes as scripts see them: `ByteArray("abc")`, `#b`, `b[1]`, `tostring(b)`. A parameter of this class also
/// takes a Lua string, unless another overload does.
class ByteArray : public Shared {
 public:
  ByteArray() = default;
  explicit ByteArray(std::string bytes) : bytes(std::move(bytes)) {}

  std::string bytes;
};

}  // namespace quarn
