#include "engine/base/c_stack.h"

#include <pthread.h>

#include <algorithm>

#include "engine/base/error.h"

namespace quarn {
namespace {

/// The share of the C stack, at its far end, that a nesting may not take; never less than kLeastMargin. It
/// holds what may run past the last check of room: the rest of that level (one of string.gsub keeps 9 KiB
/// there), the raising and unwinding of its error (11 KiB with the level, 14 KiB for the first error that the
/// process raises), or a bound method that does not nest, with the libraries that it calls. The largest of
/// those is a first draw through a program, which the GL driver compiles then: MapCloud.SetAlpha takes 55 KiB
/// so, 64 KiB with the level, when Mesa has no program cached. Next come opening the mixer for the first
/// sound played (25 KiB) and rendering glyphs (19 KiB). Verifying the assets or reading a bundle takes
/// 10 KiB, decoding a sound 9 KiB, a picture 6 KiB and JSON 4 KiB. The least margin leaves 8 KiB over the
/// largest.
constexpr size_t kMarginShare = 8;
constexpr size_t kLeastMargin = size_t{72} << 10;

/// The margin, in eighths of the above. AddressSanitizer's frames are larger, though the libraries' are not:
/// that draw with its level takes 69 KiB there.
#if defined(__SANITIZE_ADDRESS__)
constexpr size_t kMarginEighths = 9;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr size_t kMarginEighths = 9;
#else
constexpr size_t kMarginEighths = 8;
#endif
#else
constexpr size_t kMarginEighths = 8;
#endif

/// A main thread without a stack limit reports all of the gap below its stack, terabytes, in which a runaway
/// nesting would fill the memory first; it counts as a stack of this size.
constexpr size_t kLargestStack = size_t{64} << 20;

uintptr_t FindStackLimit() {
  pthread_attr_t attributes;
  if (pthread_getattr_np(pthread_self(), &attributes) != 0)
    throw Error("cannot find the bounds of the C stack");
  void* end = nullptr;
  size_t size = 0;
  pthread_attr_getstack(&attributes, &end, &size);
  pthread_attr_destroy(&attributes);
  const size_t counted = std::min(size, kLargestStack);
  const size_t margin = std::max(kLeastMargin, counted / kMarginShare) * kMarginEighths / 8;
  return reinterpret_cast<uintptr_t>(end) + (size - counted) + margin;
}

}  // namespace

uintptr_t ThreadStackLimit() {
  // Found once for each thread: on the main thread it reads the process's map of its memory.
  thread_local const uintptr_t limit = FindStackLimit();
  return limit;
}

void CheckStackRoom() {
  if (!IsStackAbove(ThreadStackLimit())) throw Error("{}", kStackOverflow);
}

}  // namespace quarn
