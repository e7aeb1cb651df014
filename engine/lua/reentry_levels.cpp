#include "engine/lua/reentry_levels.h"

namespace quarn {
namespace {

/// What a level of re-entry counts for at least. Most take a few hundred bytes of the C stack (a resume 80,
/// a chunk of dofile 96, the comparator of table.sort 224, more under AddressSanitizer), so that a runaway
/// through them would go some 90,000 levels deep in the room of the usual stack, each level holding a
/// coroutine, a chunk or a module, and each perhaps reading a file. At this much it ends within some 7,000
/// levels, in a few megabytes; the roads that take more, string.gsub and load's reader, are bounded by the C
/// stack itself.
constexpr size_t kLeastLevel = 1024;

}  // namespace

void ReentryLevels::DropReturnedFrom(uintptr_t here) {
  while (!levels.empty() && levels.back().start <= here) levels.pop_back();
}

bool ReentryLevels::Enter() {
  const auto here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  DropReturnedFrom(here);
  size_t extra = 0;
  if (!levels.empty()) {
    const size_t taken = levels.back().start - here;
    extra = levels.back().extra + (taken < kLeastLevel ? kLeastLevel - taken : 0);
  }
  // A refused level leaves those above it, which are still running: a script that catches the error and tries
  // again is as near the end as before.
  if (here <= limit + extra) return false;
  levels.push_back({here, extra});
  return true;
}

}  // namespace quarn
