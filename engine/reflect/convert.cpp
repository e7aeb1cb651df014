/*
 * Holds the parts of the converters that depend on no template parameter.
 */
#include "engine/reflect/convert.h"

#include <algorithm>

#include "engine/base/error.h"

namespace quarn::detail {

int64_t CheckedEnumerator(const Type& type, const Value& value) {
  const int64_t number = value.AsInteger();
  // Only listed values pass: with enumerators 1 and 2, their combination 3 throws.
  if (std::ranges::count(type.enumerators, number, &Type::Enumerator::value) == 0) {
    throw Error("{} is not {}", number, type.WithArticle());
  }
  return number;
}

void CheckIsFunction(const Value& value) {
  // The kind is tested first, so `AsScript` is reached only for script values.
  if (!value.Is(Value::Kind::Script) || !value.AsScript().IsFunction()) {
    throw Error("expected a function, got {}", value.Describe());
  }
}

Value Unpacked(const Value& value, const Shape& shape) {
  return value.Is(Value::Kind::Script) ? value.AsScript().Read(shape) : value;
}

}  // namespace quarn::detail
