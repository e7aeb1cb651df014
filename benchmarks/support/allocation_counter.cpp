// quarn-bench's own `new`, which AllocationCounter reads. It is kept out of the reporter's library, so that
// the tests that link that keep the usual one.

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <new>

#include "benchmarks/support/speed_target.h"

namespace quarn {
namespace {

thread_local uint64_t allocations = 0;

}  // namespace

AllocationCounter::AllocationCounter(benchmark::State& state) : state(state), start(allocations) {}

AllocationCounter::~AllocationCounter() {
  const auto count = static_cast<double>(allocations - start);
  state.counters["allocations"] = count;
}

}  // namespace quarn

void* operator new(size_t size) {
  ++quarn::allocations;
  if (void* memory = std::malloc(std::max<size_t>(size, 1))) return memory;
  throw std::bad_alloc();
}

// Never inlined, or GCC takes the pairing of `new` with `free` for a mistake.
[[gnu::noinline]] void operator delete(void* memory) noexcept { std::free(memory); }
[[gnu::noinline]] void operator delete(void* memory, size_t) noexcept { std::free(memory); }
