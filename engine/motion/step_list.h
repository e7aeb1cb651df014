#pragma once

#include <vector>

#include "engine/base/log.h"
#include "engine/reflect/ref.h"

namespace quarn {

/// The objects that one phase of the frame steps, oldest first. Destroyed ones drop out by themselves.
template <class T>
class StepList {
 public:
  void Add(T& item) { items.emplace_back(&item); }

  /// Calls `step` with each item, which leaves the list when that gives false. An error is logged. Items that
  /// are added meanwhile wait for the next pass.
  template <class Step>
  void StepAll(Step step) {
    for (size_t i = 0, count = items.size(); i < count; ++i) {
      Guarded([&] {
        if (T* item = items[i]; item && !step(*item)) items[i] = nullptr;
      });
    }
    std::erase_if(items, [](Ref<T> item) { return !item; });
  }

 private:
  std::vector<Ref<T>> items;
};

}  // namespace quarn
