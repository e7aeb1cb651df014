#pragma once

#include <utility>
#include <vector>

#include "engine/reflect/callback.h"

namespace quarn {

/// Reuses items, first pushed back first. `T` is a handle, such as a `Ref`; the pool itself destroys nothing.
template <class T>
class EasyObjectPool {
 public:
  EasyObjectPool(Callback<T()> createFunc, Callback<void(T)> clearFunc)
      : createFunc(std::move(createFunc)), clearFunc(std::move(clearFunc)) {}

  T Get() {
    if (pool.empty()) return all.emplace_back(createFunc());
    // A vector, since few items are free at a time and a deque allocates as it moves along.
    T item = std::move(pool.front());
    pool.erase(pool.begin());
    return item;
  }

  /// Only for items that this pool made, and only once each.
  void PushBack(T item) { pool.push_back(std::move(item)); }

  /// Hands every item that the pool has made, free or not, to the clear function, and forgets them.
  void Clear() {
    pool.clear();
    for (T& item : std::exchange(all, {})) clearFunc(item);
    pool.clear();
  }

 private:
  Callback<T()> createFunc;
  Callback<void(T)> clearFunc;
  std::vector<T> pool;
  std::vector<T> all;
};

}  // namespace quarn
