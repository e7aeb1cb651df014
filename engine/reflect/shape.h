#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace quarn {

class Type;

/// What a field, parameter or result holds: its C++ type as far as scripts and templates need to know it.
struct Shape {
  enum class Kind : uint8_t {
    Nothing,
    Any,
    Bool,
    Integer,
    Number,
    String,
    Enum,
    List,
    Map,       ///< With string keys.
    Instance,  ///< An object, shared value or record.
    Class,
    Function,
    Rest,  ///< Whatever arguments remain, of any number and kind; only a method's last parameter.
  };

  Kind kind;
  bool optional = false;                    ///< Whether none is accepted.
  const Type& (*type)() = nullptr;          ///< Of an enumeration or instance.
  const Shape* element = nullptr;           ///< Of a list or map; the result of a function.
  std::span<const Shape* const> arguments;  ///< Of a function.

  constexpr Shape OrNone() const { return {kind, true, type, element, arguments}; }

  /// As the script reference and error messages write it: "integer", "Vector3[]", "function(string)".
  std::string Name() const;
};

/// The names of the shapes, with commas between them.
std::string JoinShapeNames(std::span<const Shape* const> shapes);

}  // namespace quarn
