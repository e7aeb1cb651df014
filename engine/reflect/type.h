#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/reflect/shape.h"
#include "engine/reflect/value.h"

namespace quarn {

/// Who may use a member.
enum Access : uint8_t {
  Authored = 1,  ///< Templates set it, and a copy takes it over; or bind it to events, if it is a method.
  ScriptsRead = 2,
  ScriptsWrite = 4,
  Scripts = ScriptsRead | ScriptsWrite,
  Messages = 8,  ///< A method that messages from outside may name.
};

constexpr Access operator|(Access a, Access b) { return static_cast<Access>(int{a} | int{b}); }

/// A C++ function or field access behind one signature.
struct Callable {
  using Thunk = Value (*)(const Callable& callable, void* instance, const Value* arguments);

  static constexpr size_t kMaxParameters = 12;

  Thunk thunk = nullptr;
  const Shape* result = nullptr;
  std::span<const Shape* const> parameters;
  alignas(void*) std::byte target[16]{};  ///< The function or member pointer that `thunk` uses.

  explicit operator bool() const { return thunk != nullptr; }

  /// `instance` is a `Value::Instance` (null for a static member); there is one argument for each parameter.
  Value operator()(void* instance, const Value* arguments = nullptr) const {
    return thunk(*this, instance, arguments);
  }
};

/// One entry of a class's description.
struct Member {
  enum class Kind : uint8_t { Field, Method, Constructor, Operator };

  std::string name;
  Kind kind;
  bool isStatic;
  Access access;
  const Type* owner;
  Callable get;                     ///< Of a field.
  Callable set;                     ///< Of a field that can be written.
  std::vector<Callable> overloads;  ///< Of the other kinds.
  std::string note;                 ///< For the script reference: what the types do not say.

  bool Allows(Access wanted) const { return (access & wanted) != 0; }

  /// What templates set and copies take over. An authored method is one that templates may bind to events.
  bool IsAuthoredField() const { return kind == Kind::Field && Allows(Authored); }
};

/// The description of a class or enumeration, as `QUARN_DESCRIBE` gave it. It never changes once `main` runs.
class Type {
 public:
  enum class Kind : uint8_t { Undescribed, Object, Shared, Record, Static, Enum };

  struct Enumerator {
    std::string name;
    int64_t value;
  };

  std::string name;  ///< A nested one is "Outer.Inner".
  Kind kind = Kind::Undescribed;
  const Type* base = nullptr;
  bool isInternal = false;  ///< Scripts have no global for it.
  std::vector<Member> ownMembers;
  std::vector<Enumerator> enumerators;
  std::vector<const Type*> required;  ///< Components that must be on an object before this one is added.
  Value (*makeDefault)() = nullptr;   ///< Null for a class without a default constructor.

  /// Null when no class or enumeration has that name.
  static const Type* Find(std::string_view name);

  /// In order of their names.
  static std::vector<const Type*> All();

  bool IsA(const Type& other) const {
    for (const Type* type = this; type; type = type->base) {
      if (type == &other) return true;
    }
    return false;
  }

  /// Its own members and the inherited ones, those of the bases first. A field replaces the base's field of
  /// the same name; a method adds its overloads in front of the base's. Constructors are not inherited.
  const std::vector<Member>& Members() const;

  const Member* FindMember(std::string_view memberName) const;
  const Enumerator* FindEnumerator(std::string_view enumeratorName) const;

  /// "a Packet", "an Image".
  std::string WithArticle() const;

 private:
  mutable std::vector<Member> allMembers;
  mutable bool membersGathered = false;
};

}  // namespace quarn
