#pragma once

#include <memory>
#include <vector>

#include "engine/base/log.h"
#include "engine/reflect/callback.h"

namespace quarn {

/// Lends out objects that it owns, last released first. Like all pools, it is for the main thread.
template <class T>
class ObjectPool {
 public:
  ObjectPool(Callback<void(T&)> actionOnGet, Callback<void(T&)> actionOnRelease)
      : actionOnGet(std::move(actionOnGet)), actionOnRelease(std::move(actionOnRelease)) {}

  T& Get() {
    if (stack.empty()) stack.push_back(all.emplace_back(std::make_unique<T>()).get());
    T& element = *stack.back();
    stack.pop_back();
    actionOnGet(element);
    return element;
  }

  /// Only releasing the same object twice in a row is noticed.
  void Release(T& element) {
    if (!stack.empty() && stack.back() == &element) {
      LogError("Internal error. Trying to destroy object that is already released to pool.");
    }
    actionOnRelease(element);
    stack.push_back(&element);
  }

  int CountAll() const { return static_cast<int>(all.size()); }
  int CountInactive() const { return static_cast<int>(stack.size()); }
  int CountActive() const { return CountAll() - CountInactive(); }

 private:
  std::vector<std::unique_ptr<T>> all;
  std::vector<T*> stack;
  Callback<void(T&)> actionOnGet;
  Callback<void(T&)> actionOnRelease;
};

/// Lends out empty lists, which keep their capacity from one use to the next.
template <class T>
class ListPool {
 public:
  static std::vector<T>& Get() { return Pool().Get(); }
  static void Release(std::vector<T>& list) { Pool().Release(list); }

 private:
  static ObjectPool<std::vector<T>>& Pool() {
    static ObjectPool<std::vector<T>> pool(nullptr, [](std::vector<T>& list) { list.clear(); });
    return pool;
  }
};

/// A list from the `ListPool`, for one scope.
template <class T>
class PooledList {
 public:
  PooledList() = default;
  PooledList(const PooledList&) = delete;
  ~PooledList() { ListPool<T>::Release(list); }

  std::vector<T>& operator*() const { return list; }
  std::vector<T>* operator->() const { return &list; }

 private:
  std::vector<T>& list = ListPool<T>::Get();
};

}  // namespace quarn
