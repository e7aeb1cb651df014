/*
 * Spells a shape as text by recursion: lists and maps name their `element`, and functions name
 * their arguments through `JoinShapeNames`, which calls `Name` again for each.
 */
#include "engine/reflect/shape.h"

#include "engine/reflect/type.h"

namespace quarn {

std::string Shape::Name() const {
  switch (kind) {
    case Kind::Nothing:
      return "nothing";
    case Kind::Any:
      return "any";
    case Kind::Bool:
      return "boolean";
    case Kind::Integer:
      return "integer";
    case Kind::Number:
      return "number";
    case Kind::String:
      return "string";
    case Kind::Enum:
    case Kind::Instance:
      return type().name;
    case Kind::List:
      return element->Name() + "[]";
    case Kind::Map:
      return "{string: " + element->Name() + "}";
    case Kind::Class:
      return "class";
    // `element` is read without a null test, so a function that returns nothing still needs a
    // `Nothing` shape there. Arguments string and integer with a `Bool` result give
    // "function(string, integer): boolean".
    case Kind::Function:
      return "function(" + JoinShapeNames(arguments) + ")" +
             (element->kind == Kind::Nothing ? "" : ": " + element->Name());
    case Kind::Rest:
      return "...";
  }
  return {};
}

std::string JoinShapeNames(std::span<const Shape* const> shapes) {
  std::string names;
  for (const Shape* shape : shapes) names += (names.empty() ? "" : ", ") + shape->Name();
  return names;
}

}  // namespace quarn
