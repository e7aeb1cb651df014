#pragma once

#include <string_view>
#include <type_traits>

#include "engine/reflect/callable.h"
#include "engine/reflect/type.h"

/// Lists the members of a class or enumeration, once, beside its implementation and inside namespace quarn.
/// The list drives template loading, copying, the Lua binding and the script reference.
///
///     QUARN_DESCRIBE(Blinker, Component) {
///       type.Field("period", &Blinker::period, Authored | Scripts);
///       type.Method("Blink", &Blinker::Blink);
///     }
///
/// The second argument is the described base, if there is one. convert.h lists the types that members may
/// have.
#define QUARN_DESCRIBE(...) QUARN_DESCRIBE_NAMED(QUARN_JOIN(kDescribed, __COUNTER__), __VA_ARGS__, void, )
#define QUARN_DESCRIBE_NAMED(flag, Class, Base, ...)                               \
  template <>                                                                      \
  struct Description<Class> {                                                      \
    static void Describe(TypeBuilder<Class>& type);                                \
  };                                                                               \
  [[maybe_unused]] static const bool flag = detail::Register<Class, Base>(#Class); \
  void Description<Class>::Describe([[maybe_unused]] TypeBuilder<Class>& type)
#define QUARN_JOIN(a, b) QUARN_JOIN_EXPANDED(a, b)
#define QUARN_JOIN_EXPANDED(a, b) a##b

namespace quarn {

namespace detail {
void DeclareType(Type& type, std::string_view cppName, Type::Kind kind);
void AddField(Type& type, const char* name, bool isStatic, Access access, const Callable& get,
              const Callable& set);
void AddOverload(Type& type, const char* name, Member::Kind kind, bool isStatic, Access access,
                 const Callable& overload);
void AddNote(Type& type, const char* name, const char* note);
}  // namespace detail

/// The `type` of a `QUARN_DESCRIBE` block. Wherever a member function is asked for, a function or captureless
/// lambda that takes the instance first will do as well. Repeating a name adds an overload.
template <class T>
class TypeBuilder {
 public:
  explicit TypeBuilder(Type& type) : type(type) {}

  /// Templates set authored fields and properties in the order in which they are listed.
  template <class Class, class F>
  void Field(const char* name, F Class::*field, Access access) {
    using Accessor = detail::FieldAccess<T, F Class::*, F>;
    detail::AddField(type, name, false, access, Accessor::Getter(field), Accessor::Setter(field));
  }

  /// A field that is read and written through functions.
  template <class Get, class Set>
  void Property(const char* name, Get get, Set set, Access access) {
    detail::AddField(type, name, false, access, detail::MethodCallable<T>(get),
                     detail::MethodCallable<T>(set));
  }

  /// A field that scripts can only read.
  template <class Get>
  void Property(const char* name, Get get) {
    detail::AddField(type, name, false, ScriptsRead, detail::MethodCallable<T>(get), {});
  }

  template <class Function>
  void Method(const char* name, Function method, Access access = Scripts) {
    detail::AddOverload(type, name, Member::Kind::Method, false, access, detail::MethodCallable<T>(method));
  }

  /// Also for constants, with `ScriptsRead`.
  template <class F>
  void StaticField(const char* name, F* field, Access access) {
    using Accessor = detail::FieldAccess<void, F*, F>;
    detail::AddField(type, name, true, access, Accessor::Getter(field), Accessor::Setter(field));
  }

  template <class Get, class Set>
  void StaticProperty(const char* name, Get get, Set set) {
    detail::AddField(type, name, true, Scripts, detail::StaticCallable(get), detail::StaticCallable(set));
  }

  template <class Get>
  void StaticProperty(const char* name, Get get) {
    detail::AddField(type, name, true, ScriptsRead, detail::StaticCallable(get), {});
  }

  template <class Function>
  void StaticMethod(const char* name, Function function) {
    detail::AddOverload(type, name, Member::Kind::Method, true, Scripts, detail::StaticCallable(function));
  }

  /// Lets scripts call the class with `Args`.
  template <class... Args>
  void Constructor() {
    Constructor([](Args... args) -> decltype(auto) {
      if constexpr (detail::ObjectClass<T>) {
        return Create<T>(std::forward<Args>(args)...);
      } else if constexpr (detail::SharedClass<T>) {
        return std::make_shared<T>(std::forward<Args>(args)...);
      } else {
        return T{std::forward<Args>(args)...};
      }
    });
  }

  /// Lets scripts call the class, through a function that makes the instance.
  template <class Function>
  void Constructor(Function make) {
    detail::AddOverload(type, "(new)", Member::Kind::Constructor, true, Scripts,
                        detail::StaticCallable(make));
  }

  /// `function` takes all the operands. The symbols are "+", "-", "*", "/", "==", "negate", "#", "tostring",
  /// and "[]" and "[]=" for numeric indices. "(destroyed)" takes none, and words the error for using a
  /// destroyed instance.
  template <class Function>
  void Operator(const char* symbol, Function function) {
    detail::AddOverload(type, symbol, Member::Kind::Operator, true, Scripts,
                        detail::StaticCallable(function));
  }

  /// One value of an enumeration. Numbers that are not listed are refused.
  void Enumerator(const char* name, std::conditional_t<std::is_enum_v<T>, T, int> value) {
    type.enumerators.push_back({name, static_cast<int64_t>(value)});
  }

  /// Adding this component to an object without a `Needed` adds that first.
  template <class Needed>
  void Requires() {
    type.required.push_back(&TypeOf<Needed>());
  }

  /// Tells the script reference what the types of a member listed before do not say, such as what its
  /// strings name.
  void Note(const char* name, const char* note) { detail::AddNote(type, name, note); }

  /// Keeps the class from the scripts' globals; templates can still name it.
  void Internal() { type.isInternal = true; }

 private:
  Type& type;
};

/// Picks one of a function's overloads by its parameters: `Overload<int, float>(&TList::AddData)`.
template <class... Params>
struct OverloadPicker {
  template <class Result, class Class>
  constexpr auto operator()(Result (Class::*method)(Params...)) const {
    return method;
  }

  template <class Result, class Class>
  constexpr auto operator()(Result (Class::*method)(Params...) const) const {
    return method;
  }

  template <class Result>
  constexpr auto operator()(Result (*function)(Params...)) const {
    return function;
  }
};

template <class... Params>
inline constexpr OverloadPicker<Params...> Overload;

namespace detail {

template <class T>
constexpr Type::Kind KindOf() {
  if (std::is_enum_v<T>) return Type::Kind::Enum;
  if (ObjectClass<T>) return Type::Kind::Object;
  if (SharedClass<T>) return Type::Kind::Shared;
  return std::is_empty_v<T> ? Type::Kind::Static : Type::Kind::Record;
}

template <class T, class Base>
bool Register(std::string_view name) {
  constexpr Type::Kind kind = KindOf<T>();
  Type& type = TypeEntry(typeid(T));
  DeclareType(type, name, kind);

  if constexpr (!std::is_void_v<Base>) {
    static_assert(std::is_base_of_v<Base, T> && kind != Type::Kind::Record, "records do not inherit");
    type.base = &TypeOf<Base>();
  }
  if constexpr (std::is_default_constructible_v<T>) {
    if constexpr (kind == Type::Kind::Object) type.makeDefault = [] { return Value::OfObject(&Create<T>()); };
    if constexpr (kind == Type::Kind::Shared)
      type.makeDefault = [] { return Value::OfShared(std::make_shared<T>()); };
    if constexpr (kind == Type::Kind::Record) type.makeDefault = [] { return Value::OfRecord(T()); };
  }

  TypeBuilder<T> builder(type);
  Description<T>::Describe(builder);
  return true;
}

}  // namespace detail
}  // namespace quarn
