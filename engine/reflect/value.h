#pragma once

#include <cstdint>
#include <memory>
#include <new>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/reflect/object.h"

namespace quarn {

class ScriptValue;

/// Anything that a described member takes or gives. Lua, JSON and copying all meet C++ in this form, and a
/// member that takes "any value" takes this. Copies are cheap. The `As...` functions throw for another kind;
/// `ToValue` and `FromValue` (convert.h) convert every other type.
class Value {
 public:
  enum class Kind : uint8_t {
    None,
    Bool,
    Number,
    String,
    List,
    Map,
    Object,  ///< A scene object, component or asset; it may have been destroyed since.
    Shared,
    Record,  ///< A described class that is passed by value, such as a vector.
    Class,
    Script,  ///< A script's own function or table.
  };

  using List = std::vector<Value>;
  using Map = std::vector<std::pair<std::string, Value>>;

  Value() = default;
  Value(bool value) : kind(Kind::Bool) { payload.boolean = value; }
  Value(double value) : kind(Kind::Number) { payload.number = value; }
  Value(int value) : Value(static_cast<double>(value)) {}
  Value(std::string value);
  Value(const char* value) : Value(std::string(value)) {}
  Value(List items);
  Value(Map members);
  Value(const void*) = delete;

  /// Null gives none, in all three.
  static Value OfObject(const Object* object);
  static Value OfShared(std::shared_ptr<Shared> shared);
  static Value OfScript(std::shared_ptr<ScriptValue> script);

  static Value OfClass(const Type& type) { return {Kind::Class, &type}; }

  template <class T>
  static Value OfRecord(T record) {
    Value value(Kind::Record, &TypeOf<T>());
    if constexpr (std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(Payload)) {
      new (value.payload.record) T(record);
    } else {
      value.heap = std::make_shared<T>(std::move(record));
    }
    return value;
  }

  Kind GetKind() const { return kind; }
  bool Is(Kind other) const { return kind == other; }
  bool IsNone() const { return kind == Kind::None; }

  /// False for values that can be dropped without running their destructor.
  bool OwnsMemory() const { return heap != nullptr; }

  /// The class of an object, shared value or record, or the class that a `Class` value names; else null.
  const Type* GetType() const { return type; }

  bool AsBool() const { return Expect(Kind::Bool).payload.boolean; }
  double AsNumber() const { return Expect(Kind::Number).payload.number; }
  const std::string& AsString() const { return Held<std::string>(Kind::String); }
  const List& AsList() const { return Held<List>(Kind::List); }
  const Map& AsMap() const { return Held<Map>(Kind::Map); }
  ScriptValue& AsScript() const { return Held<ScriptValue>(Kind::Script); }
  const Type& AsClass() const { return *Expect(Kind::Class).type; }
  ObjectId AsObjectId() const { return Expect(Kind::Object).payload.object; }

  /// Drops the fraction. A number beyond 64 bits, or NaN, is an error.
  int64_t AsInteger() const;

  /// The member `name` of a map; none when there is no such member.
  const Value& operator[](std::string_view name) const;

  /// What members are called on: the `Reflected` of an object or shared value, or a record's storage.
  /// Null for a destroyed object and for the other kinds.
  void* Instance() const {
    if (kind == Kind::Object) return static_cast<Reflected*>(Resolve(payload.object));
    if (kind == Kind::Shared) return static_cast<Reflected*>(static_cast<Shared*>(heap.get()));
    if (kind == Kind::Record) return heap ? heap.get() : const_cast<std::byte*>(payload.record);
    return nullptr;
  }

  /// As `Instance`, but anything other than a live `wanted` is an error.
  void* InstanceOf(const Type& wanted) const;

  /// What the value is, for messages: "nil", "a number", "a destroyed TText".
  std::string Describe() const;

 private:
  union Payload {
    bool boolean;
    double number;
    ObjectId object;
    alignas(double) std::byte record[16];
  };

  Value(Kind kind, const Type* type, std::shared_ptr<void> heap = {})
      : kind(kind), type(type), heap(std::move(heap)) {}

  const Value& Expect(Kind wanted) const {
    if (kind != wanted) ThrowExpected(wanted);
    return *this;
  }

  template <class T>
  T& Held(Kind wanted) const {
    return *static_cast<T*>(Expect(wanted).heap.get());
  }

  [[noreturn]] void ThrowExpected(Kind wanted) const;

  Kind kind = Kind::None;
  const Type* type = nullptr;
  Payload payload{.record = {}};
  std::shared_ptr<void> heap;
};

struct Shape;

/// A function, table or other value that lives in a script state, and stays there while C++ holds this.
class ScriptValue {
 public:
  virtual ~ScriptValue() = default;

  virtual bool IsFunction() const = 0;

  /// Calls a function and gives its first result as a `result`; nil gives none. A script error is thrown,
  /// with its traceback. Once the state is closed, the call is refused with a logged error and gives none.
  virtual Value Call(std::span<const Value> arguments, const Shape& result) const = 0;

  /// The value converted to a `shape`: a table to a list or a map, for instance.
  virtual Value Read(const Shape& shape) const = 0;
};

}  // namespace quarn
