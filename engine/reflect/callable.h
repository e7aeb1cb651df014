/*
 * Turns functions, methods, lambdas and fields into `Callable`s of one uniform form: a thunk, the
 * shapes of the result and parameters, and the raw bytes of a pointer. The wrappers deduce the C++
 * types and bake them into the thunk. When called, the thunk copies the pointer out again,
 * converts the arguments, makes the call and converts the result. The bytes do not record their
 * type, so a thunk must be paired with the pointer type it was built for.
 */
#pragma once

#include <cstring>
#include <type_traits>
#include <utility>

#include "engine/reflect/convert.h"
#include "engine/reflect/type.h"

// The machinery behind describe.h: it wraps functions and fields as `Callable`s.

namespace quarn::detail {

// `Target` must be the very type that `MakeCallable` stored, as nothing checks it here.
template <class Target>
Target TargetOf(const Callable& callable) {
  Target target;
  std::memcpy(&target, callable.target, sizeof target);
  return target;
}

template <class Result, class... Params, class Target>
Callable MakeCallable(Callable::Thunk thunk, Target target) {
  Callable callable{thunk, &ConverterOf<Result>::kShape, kShapesOf<Params...>};
  // A pointer too large for the storage, or a function with too many parameters, fails to compile.
  static_assert(sizeof target <= sizeof callable.target && sizeof...(Params) <= Callable::kMaxParameters);
  std::memcpy(callable.target, &target, sizeof target);
  return callable;
}

/// Calls `Function` with the arguments converted; on a `Self`, unless that is void.
template <class Self, class Function, class Result, class... Params>
struct Invoker {
  static Callable Wrap(Function function) { return MakeCallable<Result, Params...>(&Thunk, function); }

  // Expects one value for each of `Params`; the number is not checked here. `instance` is unused
  // for statics.
  static Value Thunk(const Callable& callable, void* instance, const Value* arguments) {
    constexpr auto indices = std::index_sequence_for<Params...>();
    if constexpr (std::is_void_v<Result>) {
      Call(TargetOf<Function>(callable), instance, arguments, indices);
      return {};
    } else {
      return ToValue(Call(TargetOf<Function>(callable), instance, arguments, indices));
    }
  }

  template <size_t... Index>
  static Result Call(Function function, [[maybe_unused]] void* instance,
                     [[maybe_unused]] const Value* arguments, std::index_sequence<Index...>) {
    // A conversion that throws does so before the function is entered. The order in which the
    // arguments are converted is unspecified.
    if constexpr (std::is_void_v<Self>) {
      return function(FromValue<Params>(arguments[Index])...);
    } else if constexpr (std::is_member_function_pointer_v<Function>) {
      return (InstanceAs<Self>(instance).*function)(FromValue<Params>(arguments[Index])...);
    } else {
      return function(InstanceAs<Self>(instance), FromValue<Params>(arguments[Index])...);
    }
  }
};

template <class Result, class... Params>
Callable StaticCallable(Result (*function)(Params...)) {
  return Invoker<void, decltype(function), Result, Params...>::Wrap(function);
}

template <class Lambda>
  requires std::is_class_v<Lambda>
Callable StaticCallable(Lambda lambda) {
  // The `+` turns the lambda into a function pointer, so one with captures does not compile.
  return StaticCallable(+lambda);
}

// `Class` may be a base of `Self` that declares the method. The instance is cast to `Self` first,
// since that is the class it is described as.
template <class Self, class Result, class Class, class... Params>
Callable MethodCallable(Result (Class::*method)(Params...)) {
  return Invoker<Self, decltype(method), Result, Params...>::Wrap(method);
}

template <class Self, class Result, class Class, class... Params>
Callable MethodCallable(Result (Class::*method)(Params...) const) {
  return Invoker<Self, decltype(method), Result, Params...>::Wrap(method);
}

// `First` receives the instance and is left out of the shapes: `[](V v, float divisor)` takes one
// argument, the divisor.
template <class Self, class Result, class First, class... Params>
Callable MethodCallable(Result (*function)(First, Params...)) {
  return Invoker<Self, decltype(function), Result, Params...>::Wrap(function);
}

template <class Self, class Lambda>
  requires std::is_class_v<Lambda>
Callable MethodCallable(Lambda lambda) {
  return MethodCallable<Self>(+lambda);
}

/// Reads and writes a field through `Pointer`: a member of `Self`, or a static when `Self` is void.
template <class Self, class Pointer, class Field>
struct FieldAccess {
  static Callable Getter(Pointer field) { return MakeCallable<Field>(&Get, field); }

  static Callable Setter(Pointer field) {
    // A field that cannot be assigned from a value, such as an `Event`, whose converter has no
    // `From`, gets an empty setter.
    if constexpr (requires(Field& target, Value value) { target = ConverterOf<Field>::From(value); }) {
      return MakeCallable<void, Field>(&Set, field);
    } else {
      return {};
    }
  }

  static Field& Locate(const Callable& callable, [[maybe_unused]] void* instance) {
    if constexpr (std::is_void_v<Self>) {
      return *TargetOf<Pointer>(callable);
    } else {
      return InstanceAs<Self>(instance).*TargetOf<Pointer>(callable);
    }
  }

  static Value Get(const Callable& callable, void* instance, const Value*) {
    // The field is passed as an lvalue, so a record is copied out and the field keeps its
    // contents.
    return ToValue(Locate(callable, instance));
  }

  static Value Set(const Callable& callable, void* instance, const Value* arguments) {
    // The right side is evaluated first, so a value that fails to convert leaves the field as it
    // was.
    Locate(callable, instance) = FromValue<Field>(arguments[0]);
    return {};
  }
};

}  // namespace quarn::detail
