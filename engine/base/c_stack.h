#pragma once

#include <cstdint>

namespace quarn {

/// The error of a step that the C stack has no room for.
inline constexpr const char* kStackOverflow = "stack overflow (the C stack is nearly full)";

/// Whether the calling thread's C stack, which grows down, has not yet reached `limit`. The frame's own
/// address, not that of a local, which a sanitizer may keep elsewhere.
inline bool IsStackAbove(uintptr_t limit) {
  return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) > limit;
}

/// Below this address the calling thread's C stack has no room for another level of a deep nesting: a call
/// into Lua, or a level of a walk through nested data. It is the stack less a margin that grows with it, an
/// eighth and at least 72 KiB (an eighth more under AddressSanitizer), for what runs past the last check.
uintptr_t ThreadStackLimit();

/// Throws `kStackOverflow` when the calling thread's C stack has reached its limit: for each level of a walk
/// whose depth the data decides.
void CheckStackRoom();

}  // namespace quarn
