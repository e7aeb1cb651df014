#pragma once

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

// What both ends of a connection agree on. docs/wire-formats.md has the whole of it.

namespace quarn {

static_assert(std::endian::native == std::endian::little, "numbers travel in the device's own byte order");

/// The first bytes of a connection, sent in the clear by the server or the console tool.
struct SeedHello {
  uint32_t length = sizeof(SeedHello);
  uint32_t seed = 0;
};

/// The size of the word that starts a frame; the length in it counts the word too.
inline constexpr int kLengthWordSize = sizeof(int32_t);

/// The bytes of a value as they travel. They point into `value`.
template <class T>
std::string_view BytesOf(const T& value) {
  return {reinterpret_cast<const char*>(&value), sizeof value};
}

template <class T>
T FromBytes(const char* bytes) {
  T value;
  std::memcpy(&value, bytes, sizeof value);
  return value;
}

}  // namespace quarn
