/*
 * Gives scripts bounds-checked access to single bytes, and keeps the `held` count in step with the
 * bytes on assignment.
 */
#include "engine/reflect/byte_array.h"

#include "engine/base/error.h"
#include "engine/reflect/describe.h"

namespace quarn {
namespace {

/// Scripts count from 1.
char& ByteAt(ByteArray& array, int64_t position) {
  // Of three bytes, positions 1 to 3 pass, while 0 and 4 throw. `ssize` is signed, so negative
  // positions compare correctly.
  if (position < 1 || position > std::ssize(array.bytes)) {
    throw Error("there is no byte {} among {}", position, array.bytes.size());
  }
  return array.bytes[position - 1];
}

}  // namespace

ByteArray& ByteArray::operator=(const ByteArray& other) {
  bytes = other.bytes;
  held.Set(bytes.size());
  return *this;
}

ByteArray& ByteArray::operator=(ByteArray&& other) noexcept {
  // Moving a string onto itself could lose its contents.
  if (this == &other) return *this;
  bytes = std::move(other.bytes);
  held = std::move(other.held);
  return *this;
}

QUARN_DESCRIBE(ByteArray) {
  type.Constructor<>();
  type.Constructor<std::string>();
  type.Operator("#", [](const ByteArray& self) { return self.bytes.size(); });
  type.Operator("tostring", [](const ByteArray& self) { return self.bytes; });
  // Unsigned, so that the byte 0xFF reads as 255 even where `char` is signed.
  type.Operator("[]", [](ByteArray& self, int64_t position) -> uint8_t { return ByteAt(self, position); });
  type.Operator("[]=", [](ByteArray& self, int64_t position, char byte) { ByteAt(self, position) = byte; });
}

}  // namespace quarn
