#pragma once

#include <cstddef>

namespace quarn {

/// The process's memory at one moment, in bytes.
struct MemoryCounters {
  size_t totalAllocated;  ///< In use on the native heap.
  size_t totalReserved;   ///< What that heap has taken from the system.
  size_t totalUnusedReserved;
  size_t scriptHeapSize;  ///< The most that the scripts' heap has been seen to hold.
  size_t scriptHeapUsed;  ///< 0 while no scripts run.

  static MemoryCounters Read();
};

}  // namespace quarn
