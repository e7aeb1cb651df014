#pragma once

#include <array>
#include <concepts>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/reflect/callback.h"
#include "engine/reflect/event.h"
#include "engine/reflect/ref.h"
#include "engine/reflect/shape.h"
#include "engine/reflect/type.h"
#include "engine/reflect/value.h"

// The C++ type of a field or parameter says what a script may pass for it:
//
//   T&, std::shared_ptr<T>, numbers, strings, records, lists    nil is an error
//   T*, Ref<T>, std::optional<T>, Callback<...>, Value          nil is accepted
//   const Type&                                                 a class, as in o:AddComponent(TText)
//   RestArguments, last                                         any number of values of any kind
//
// A destroyed object is always an error. Integers drop their fraction and wrap to their width.

namespace quarn {

/// Turns a `T` into a `Value` and back. What no specialisation covers is a record: a class passed by value.
template <class T>
struct Converter {
  static_assert(std::is_class_v<T>, "this type cannot be described");
  static constexpr Shape kShape{Shape::Kind::Instance, false, &TypeOf<T>};
  static const T& From(const Value& value) { return *static_cast<const T*>(value.InstanceOf(TypeOf<T>())); }
  static Value To(T record) { return Value::OfRecord(std::move(record)); }
};

template <class T>
using ConverterOf = Converter<std::remove_cvref_t<T>>;

template <class T>
Value ToValue(T&& value) {
  return ConverterOf<T>::To(std::forward<T>(value));
}

/// Throws when `value` is no `T`. Strings and records come back as references into `value`.
template <class T>
decltype(auto) FromValue(const Value& value) {
  return ConverterOf<T>::From(value);
}

template <class... Ts>
inline constexpr std::array<const Shape*, sizeof...(Ts)> kShapesOf{&ConverterOf<Ts>::kShape...};

namespace detail {

template <class T>
concept ObjectClass = std::is_base_of_v<Object, T>;

template <class T>
concept SharedClass = std::is_base_of_v<Shared, T>;

template <class T>
concept StringMap = std::same_as<typename T::key_type, std::string> && requires { typename T::mapped_type; };

/// The `T` behind a `Value::Instance`.
template <class T>
T& InstanceAs(void* instance) {
  if constexpr (std::is_base_of_v<Reflected, T>) {
    return static_cast<T&>(*static_cast<Reflected*>(instance));
  } else {
    return *static_cast<T*>(instance);
  }
}

int64_t CheckedEnumerator(const Type& type, const Value& value);
void CheckIsFunction(const Value& value);

/// A script's table as the list or map that `shape` asks for; any other value as it is.
Value Unpacked(const Value& value, const Shape& shape);

}  // namespace detail

template <>
struct Converter<void> {
  static constexpr Shape kShape{Shape::Kind::Nothing, true};
};

template <>
struct Converter<Value> {
  static constexpr Shape kShape{Shape::Kind::Any, true};
  static const Value& From(const Value& value) { return value; }
  static Value To(Value value) { return value; }
};

/// As a method's last parameter, the arguments from there on, for entry points that accept any call.
struct RestArguments {
  Value::List values;
};

template <>
struct Converter<RestArguments> {
  static constexpr Shape kShape{Shape::Kind::Rest};
  static RestArguments From(const Value& value) { return {value.AsList()}; }
};

template <>
struct Converter<bool> {
  static constexpr Shape kShape{Shape::Kind::Bool};
  static bool From(const Value& value) { return value.AsBool(); }
  static Value To(bool value) { return value; }
};

template <std::integral T>
struct Converter<T> {
  static constexpr Shape kShape{Shape::Kind::Integer};
  static T From(const Value& value) { return static_cast<T>(value.AsInteger()); }
  static Value To(T value) { return static_cast<double>(value); }
};

template <std::floating_point T>
struct Converter<T> {
  static constexpr Shape kShape{Shape::Kind::Number};
  static T From(const Value& value) { return static_cast<T>(value.AsNumber()); }
  static Value To(T value) { return static_cast<double>(value); }
};

template <class T>
  requires std::is_enum_v<T>
struct Converter<T> {
  static constexpr Shape kShape{Shape::Kind::Enum, false, &TypeOf<T>};
  static T From(const Value& value) { return static_cast<T>(detail::CheckedEnumerator(TypeOf<T>(), value)); }
  static Value To(T value) { return static_cast<double>(static_cast<int64_t>(value)); }
};

template <>
struct Converter<std::string> {
  static constexpr Shape kShape{Shape::Kind::String};
  static const std::string& From(const Value& value) { return value.AsString(); }
  static Value To(std::string value) { return value; }
};

template <>
struct Converter<std::string_view> : Converter<std::string> {
  static Value To(std::string_view value) { return std::string(value); }
};

template <>
struct Converter<Type> {
  static constexpr Shape kShape{Shape::Kind::Class};
  static const Type& From(const Value& value) { return value.AsClass(); }
  static Value To(const Type& type) { return Value::OfClass(type); }
};

template <detail::ObjectClass T>
struct Converter<T> {
  static constexpr Shape kShape{Shape::Kind::Instance, false, &TypeOf<T>};
  static T& From(const Value& value) { return detail::InstanceAs<T>(value.InstanceOf(TypeOf<T>())); }
  static Value To(const T& object) { return Value::OfObject(&object); }
};

template <detail::SharedClass T>
struct Converter<T> {
  static constexpr Shape kShape{Shape::Kind::Instance, false, &TypeOf<T>};
  static T& From(const Value& value) { return detail::InstanceAs<T>(value.InstanceOf(TypeOf<T>())); }
  static Value To(T&& fresh) { return Value::OfShared(std::make_shared<T>(std::move(fresh))); }

  /// One that no shared pointer owns is copied.
  static Value To(const T& shared) {
    if constexpr (std::is_copy_constructible_v<T>) {
      if (shared.weak_from_this().expired()) return To(T(shared));
    }
    return Value::OfShared(const_cast<T&>(shared).shared_from_this());
  }
};

template <class T>
struct Converter<std::shared_ptr<T>> {
  static constexpr Shape kShape = Converter<T>::kShape;
  static std::shared_ptr<T> From(const Value& value) {
    return std::static_pointer_cast<T>(FromValue<T>(value).shared_from_this());
  }
  static Value To(std::shared_ptr<T> shared) { return Value::OfShared(std::move(shared)); }
};

template <class T>
struct Converter<T*> {
  static constexpr Shape kShape = ConverterOf<T>::kShape.OrNone();
  static T* From(const Value& value) { return value.IsNone() ? nullptr : &FromValue<T>(value); }
  static Value To(T* pointer) { return pointer ? ToValue(*pointer) : Value(); }
};

template <class T>
struct Converter<Ref<T>> : Converter<T*> {};

template <class T>
struct Converter<std::optional<T>> {
  static constexpr Shape kShape = Converter<T>::kShape.OrNone();
  static std::optional<T> From(const Value& value) {
    if (value.IsNone()) return std::nullopt;
    return FromValue<T>(value);
  }
  static Value To(std::optional<T> value) { return value ? ToValue(std::move(*value)) : Value(); }
};

template <class T>
struct Converter<std::vector<T>> {
  static constexpr Shape kShape{Shape::Kind::List, false, nullptr, &Converter<T>::kShape};

  static std::vector<T> From(const Value& value) {
    const Value list = detail::Unpacked(value, kShape);
    std::vector<T> items;
    items.reserve(list.AsList().size());
    for (const Value& item : list.AsList()) items.push_back(FromValue<T>(item));
    return items;
  }

  static Value To(const std::vector<T>& items) {
    Value::List list;
    list.reserve(items.size());
    for (const T& item : items) list.push_back(ToValue(item));
    return list;
  }
};

template <detail::StringMap Map>
struct Converter<Map> {
  using Item = typename Map::mapped_type;
  static constexpr Shape kShape{Shape::Kind::Map, false, nullptr, &Converter<Item>::kShape};

  static Map From(const Value& value) {
    const Value members = detail::Unpacked(value, kShape);
    Map map;
    for (const auto& [key, item] : members.AsMap()) map.emplace(key, FromValue<Item>(item));
    return map;
  }

  static Value To(const Map& map) {
    Value::Map members;
    for (const auto& [key, item] : map) members.emplace_back(key, ToValue(item));
    return members;
  }
};

template <class Result, class... Args>
struct Converter<Callback<Result(Args...)>> {
  static constexpr Shape kShape{Shape::Kind::Function, true, nullptr, &ConverterOf<Result>::kShape,
                                kShapesOf<Args...>};

  /// A script function that returns nil gives the default result.
  struct ScriptFunction {
    Value function;

    Result operator()(Args... args) const {
      const std::array<Value, sizeof...(Args)> arguments{ToValue(std::forward<Args>(args))...};
      const Value result = function.AsScript().Call(arguments, *kShape.element);
      if constexpr (!std::is_void_v<Result>)
        return result.IsNone() ? Result() : Result(FromValue<Result>(result));
    }
  };

  static Callback<Result(Args...)> From(const Value& value) {
    if (value.IsNone()) return {};
    detail::CheckIsFunction(value);
    return ScriptFunction{value};
  }

  /// Scripts get their own functions back; a C++ function reads as nil.
  static Value To(const Callback<Result(Args...)>& callback) {
    const auto* script = callback.template Holds<ScriptFunction>();
    return script ? script->function : Value();
  }
};

template <class... Args>
struct Converter<Event<Args...>> {
  static constexpr Shape kShape{Shape::Kind::Instance, false, &TypeOf<EventListeners>};

  static Value To(const Event<Args...>& event) {
    event.Listeners().adapt = [](const Value& function) {
      detail::CheckIsFunction(function);
      return Event<Args...>::Adapt(FromValue<Callback<void(Args...)>>(function));
    };
    return Value::OfShared(event.Listeners().shared_from_this());
  }
};

}  // namespace quarn
