#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <typeinfo>
#include <utility>

namespace quarn {

class Type;

/// Holds a class's description (see describe.h). A class that describes private members befriends it.
template <class T>
struct Description;

namespace detail {
Type& TypeEntry(const std::type_info& info);
}

/// The description of `T`.
template <class T>
const Type& TypeOf() {
  static const Type& type = detail::TypeEntry(typeid(T));
  return type;
}

/// The root of all described classes whose instances have an identity.
class Reflected {
 public:
  virtual ~Reflected() = default;
};

/// The base of plain values that scripts own, such as packets. They are held through `std::shared_ptr`.
class Shared : public Reflected, public std::enable_shared_from_this<Shared> {};

/// Names an object without keeping it; `Ref<T>` is its typed form. The default names nothing.
struct ObjectId {
  uint32_t slot = 0;
  uint32_t generation = 0;

  bool operator==(const ObjectId&) const = default;
};

/// The base of all that the engine owns: scene objects, components and assets. An object is made by `Create`,
/// held through `Ref<T>` and ended by `Destroy`, all on the main thread. Its memory stays until the end of
/// the frame, so `this`, and any plain pointer taken during the frame, outlives every callback.
class Object : public Reflected {
 public:
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;
  ~Object() override;

  /// The description of the most derived class. Not known yet inside a constructor.
  const Type& GetType() const { return *type; }

  virtual const std::string& Name() const = 0;

  ObjectId Id() const { return id; }

  /// True once references to the object read as empty.
  bool IsDestroyed() const { return state == State::Destroyed; }

  /// True from the moment that the destruction starts; during `OnDestroy`, for instance.
  bool IsEnding() const { return state != State::Alive; }

  /// False for a part that only its owner ends; `Destroy` ignores it.
  virtual bool CanEndAlone() const { return true; }

 protected:
  Object();

  /// The object's last step; references still reach it. Runs once.
  virtual void Dispose() {}

  /// For an object that ends its parts together with itself: `DestroyImmediate` ignores a part after
  /// `BeginEnding`, and `FinishEnding` empties the references to it.
  static void BeginEnding(Object& part);
  static void FinishEnding(Object& part);

  /// Lets a base class learn the most derived class `T`, by hiding this function.
  template <class T>
  void OnConstructed() {}

 private:
  enum class State : uint8_t { Alive, Ending, Destroyed };

  template <class T, class... Args>
  friend T& Create(Args&&... args);
  friend void DestroyImmediate(Object* object);

  ObjectId id;
  const Type* type = nullptr;
  State state = State::Alive;
};

/// Makes an object, which lives until it is destroyed. Components are made by `SceneObject::AddComponent`.
template <class T, class... Args>
T& Create(Args&&... args) {
  T* object = new T(std::forward<Args>(args)...);
  static_cast<Object*>(object)->type = &TypeOf<T>();
  object->template OnConstructed<T>();
  return *object;
}

/// Ends the object at the end of this frame. Null is ignored.
void Destroy(Object* object);

/// Ends the object now. Null is ignored.
void DestroyImmediate(Object* object);

/// For the frame loop: carries out the calls of `Destroy`.
void DestroyPendingObjects();

/// For the frame loop: frees the memory of destroyed objects.
void ReclaimDestroyedObjects();

/// For shutting down: destroys whatever is left.
void DestroyAllObjects();

size_t LiveObjectCount();

namespace detail {

struct ObjectSlot {
  Object* object;
  uint32_t generation;
};

extern ObjectSlot* objectSlots;

[[noreturn]] void ThrowMissing(const Type& type);

}  // namespace detail

/// The object, or null once it is destroyed.
inline Object* Resolve(ObjectId id) {
  const detail::ObjectSlot& slot = detail::objectSlots[id.slot];
  return slot.generation == id.generation ? slot.object : nullptr;
}

}  // namespace quarn
