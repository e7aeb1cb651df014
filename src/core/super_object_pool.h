#pragma once

#include <optional>

#include "engine/base/error.h"
#include "src/core/easy_object_pool.h"

namespace quarn {

/// One process-wide pool for each type of item. Using a type that has no pool is an error.
class SuperObjectPool {
 public:
  /// Replaces an earlier pool of that type, without clearing it.
  template <class T>
  static void Create(Callback<T()> create, Callback<void(T)> clear) {
    pools<T>.emplace(std::move(create), std::move(clear));
  }

  template <class T>
  static T Get() {
    return PoolOf<T>().Get();
  }

  template <class T>
  static void Push(T item) {
    PoolOf<T>().PushBack(std::move(item));
  }

  /// Clears the pool and drops it.
  template <class T>
  static void Remove() {
    PoolOf<T>().Clear();
    pools<T>.reset();
  }

 private:
  template <class T>
  using SinglePool = EasyObjectPool<T>;

  template <class T>
  static SinglePool<T>& PoolOf() {
    if (!pools<T>) throw Error("no pool has been created for this type");
    return *pools<T>;
  }

  template <class T>
  static inline std::optional<SinglePool<T>> pools;
};

}  // namespace quarn
