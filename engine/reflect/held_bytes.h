#pragma once

#include <atomic>
#include <cstddef>
#include <string>
#include <utility>

namespace quarn {

/// The bytes that a value which scripts own keeps out of their collector's sight, such as a buffer that they
/// fill. All counts add up to `Total`, which the binding layer steps the collector by. A move takes the bytes
/// along; a copy is not a count's to make, since the copy's owner counts what it holds itself.
class HeldBytes {
 public:
  HeldBytes() = default;
  explicit HeldBytes(size_t bytes) { Set(bytes); }
  HeldBytes(HeldBytes&& other) noexcept : counted(std::exchange(other.counted, 0)) {}
  HeldBytes& operator=(HeldBytes&& other) noexcept {
    Set(0);
    counted = std::exchange(other.counted, 0);
    return *this;
  }
  ~HeldBytes() { Set(0); }

  /// What all counts hold, on every thread.
  static size_t Total() { return total.load(std::memory_order_relaxed); }

  /// What a string keeps on the heap: nothing while its bytes fit in its own room.
  static size_t OnHeap(const std::string& bytes) {
    return bytes.capacity() > std::string().capacity() ? bytes.capacity() : 0;
  }

  /// Counts `bytes` in place of what this counted before. Setting what it counts already costs nothing.
  void Set(size_t bytes) {
    if (bytes == counted) return;
    // Unsigned, so a smaller count wraps around to a subtraction.
    total.fetch_add(bytes - std::exchange(counted, bytes), std::memory_order_relaxed);
  }

 private:
  static inline std::atomic<size_t> total = 0;

  size_t counted = 0;
};

}  // namespace quarn
