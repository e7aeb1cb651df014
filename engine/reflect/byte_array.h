#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>

#include "engine/reflect/object.h"

namespace quarn {

/// Bytes as scripts see them: `ByteArray("abc")`, `#b`, `b[1]`, `tostring(b)`. A parameter of this class also
/// takes a Lua string, unless another overload does.
///
/// Byte arrays are also the buffers of packets. The scripts' collector cannot see what they hold, so they
/// keep a count of it, which the binding layer steps the collector by.
class ByteArray : public Shared {
 public:
  ByteArray() = default;
  explicit ByteArray(std::string bytes) : bytes(std::move(bytes)) { Count(); }
  ByteArray(const ByteArray& other) : Shared(), bytes(other.bytes) { Count(); }
  ByteArray(ByteArray&& other) noexcept
      : bytes(std::move(other.bytes)), counted(std::exchange(other.counted, 0)) {}
  ByteArray& operator=(const ByteArray& other);
  ByteArray& operator=(ByteArray&& other) noexcept;
  ~ByteArray() override { Uncount(); }

  /// What all byte arrays hold, on every thread: the length of each as it was made or assigned.
  static size_t HeldBytes() { return held.load(std::memory_order_relaxed); }

  std::string bytes;

 private:
  void Count() {
    counted = bytes.size();
    held.fetch_add(counted, std::memory_order_relaxed);
  }
  void Uncount() { held.fetch_sub(std::exchange(counted, 0), std::memory_order_relaxed); }

  static inline std::atomic<size_t> held = 0;

  size_t counted = 0;
};

}  // namespace quarn
