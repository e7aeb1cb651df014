#pragma once

#include <condition_variable>
#include <deque>
#include <mutex>
#include <optional>

namespace quarn {

/// What a connection's threads have left for the main thread, oldest first.
template <class Item>
class Inbox {
 public:
  /// `bytes` is the memory that the item holds on to.
  void Push(Item item, size_t bytes = 0) {
    const std::lock_guard lock(mutex);
    entries.push_back({std::move(item), bytes + kEntryOverhead});
    heldBytes += entries.back().bytes;
    changed.notify_all();
  }

  std::optional<Item> Pop() {
    return PopWaitingWhile([] { return false; });
  }

  /// Waits for an item while `mayCome()` holds. `Clear` makes it ask again.
  template <class Condition>
  std::optional<Item> PopWaitingWhile(Condition mayCome) {
    std::unique_lock lock(mutex);
    changed.wait(lock, [&] { return !entries.empty() || !mayCome(); });
    if (entries.empty()) return std::nullopt;
    Entry oldest = std::move(entries.front());
    entries.pop_front();
    heldBytes -= oldest.bytes;
    return std::move(oldest.item);
  }

  void Clear() {
    const std::lock_guard lock(mutex);
    entries.clear();
    heldBytes = 0;
    changed.notify_all();
  }

  /// Whether whoever fills it should wait for the main thread to catch up.
  bool IsBacklogged() const {
    const std::lock_guard lock(mutex);
    return heldBytes > kMaxHeldBytes;
  }

 private:
  static constexpr size_t kMaxHeldBytes = size_t{64} << 20;

  /// Roughly what an empty packet takes, so that a flood of those counts too.
  static constexpr size_t kEntryOverhead = 192;

  struct Entry {
    Item item;
    size_t bytes;
  };

  mutable std::mutex mutex;
  std::condition_variable changed;
  std::deque<Entry> entries;
  size_t heldBytes = 0;
};

}  // namespace quarn
