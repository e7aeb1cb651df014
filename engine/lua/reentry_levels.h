#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace quarn {

/// The levels by which Lua re-enters itself from C through the library (reentry_limit.h) that are in progress
/// on a state's thread, by where on the C stack they began, so that each may count for at least a kibibyte of
/// the room. A guard ends in a tail call, which leaves no sign when it returns: a level that has returned is
/// dropped at the next check, or call from C++, from as high up the stack or higher. Until then it may count
/// for too much; the room itself is always the true one.
class ReentryLevels {
 public:
  explicit ReentryLevels(uintptr_t limit) : limit(limit) {}

  /// Whether there is room for a level that begins with this call, which then counts as begun.
  bool Enter();

  /// Drops the levels that began at the caller's place on the C stack or further down, which have returned:
  /// for a call from C++, which checks the room itself.
  void DropReturned() { DropReturnedFrom(reinterpret_cast<uintptr_t>(__builtin_frame_address(0))); }

 private:
  struct Level {
    uintptr_t start;
    size_t extra;  ///< What it counts for beyond the C stack above it.
  };

  void DropReturnedFrom(uintptr_t here);

  uintptr_t limit;
  std::vector<Level> levels;
};

}  // namespace quarn
