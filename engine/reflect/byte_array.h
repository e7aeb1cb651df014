#pragma once

#include <string>
#include <utility>

#include "engine/reflect/held_bytes.h"
#include "engine/reflect/object.h"

namespace quarn {

/// Bytes as scripts see them: `ByteArray("abc")`, `#b`, `b[1]`, `tostring(b)`. A parameter of this class also
/// takes a Lua string, unless another overload does.
///
/// Byte arrays are also the buffers of packets. The scripts' collector cannot see what they hold, so they
/// count it as held: the length of each as it was made or assigned.
class ByteArray : public Shared {
 public:
  ByteArray() = default;
  explicit ByteArray(std::string bytes) : bytes(std::move(bytes)), held(this->bytes.size()) {}
  ByteArray(const ByteArray& other) : Shared(), bytes(other.bytes), held(bytes.size()) {}
  ByteArray(ByteArray&& other) noexcept : bytes(std::move(other.bytes)), held(std::move(other.held)) {}
  ByteArray& operator=(const ByteArray& other);
  ByteArray& operator=(ByteArray&& other) noexcept;

  std::string bytes;

 private:
  HeldBytes held;
};

}  // namespace quarn
