#pragma once

#include <concepts>
#include <cstddef>

#include "engine/reflect/object.h"

namespace quarn {

/// Refers to an object without keeping it alive, and reads as empty once the object is destroyed.
/// Following an empty reference with `->` or `*` is an error, never a crash. It converts to a plain pointer,
/// which is null when it is empty and is good until the end of the frame.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) : id(object ? object->Id() : ObjectId{}) {}

  template <class Derived>
    requires(!std::same_as<Derived, T> && std::derived_from<Derived, T>)
  Ref(Ref<Derived> other) : id(other.Id()) {}

  T* Get() const { return static_cast<T*>(Resolve(id)); }
  operator T*() const { return Get(); }
  explicit operator bool() const { return Resolve(id) != nullptr; }

  T& operator*() const {
    T* object = Get();
    if (!object) detail::ThrowMissing(TypeOf<T>());
    return *object;
  }

  T* operator->() const { return &**this; }

  /// Empty unless the object is a `Derived`.
  template <class Derived>
  Ref<Derived> As() const {
    return dynamic_cast<Derived*>(Get());
  }

  /// Stays the same after the object is destroyed.
  ObjectId Id() const { return id; }

 private:
  ObjectId id;
};

}  // namespace quarn
