#include "src/debug/memory_counters.h"

#include <malloc.h>

#include <algorithm>

#include "engine/lua/lua_state.h"

namespace quarn {

MemoryCounters MemoryCounters::Read() {
  static size_t scriptPeak = 0;
  const size_t scriptUsed = LuaState::HasMain() ? LuaState::Main().HeapBytes() : 0;
  scriptPeak = std::max(scriptPeak, scriptUsed);
  const auto heap = mallinfo2();
  return {heap.uordblks + heap.hblkhd, heap.arena + heap.hblkhd, heap.fordblks, scriptPeak, scriptUsed};
}

}  // namespace quarn
