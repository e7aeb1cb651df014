#pragma once

#include <string>
#include <string_view>

#include "engine/reflect/value.h"

namespace quarn {

/// Objects become maps, in the order written, and arrays lists. Broken or too deeply nested text is an error
/// that begins with `origin` and names the line and column. Any thread may call this.
Value ParseJson(std::string_view text, std::string_view origin);

/// The compact text of a value made of maps, lists, strings, numbers, booleans and none; records and objects
/// are written as the map of their authored fields. Whole numbers get no fraction.
std::string WriteJson(const Value& value);

}  // namespace quarn
