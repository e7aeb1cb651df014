/*
 * Builds values of the various kinds and reads them back with checks that throw. Strings, lists,
 * maps, shared values and scripts sit behind a shared pointer, so copies of a value share them. An
 * object is held by id only and resolved at each use, so it can turn out to be gone.
 */
#include "engine/reflect/value.h"

#include "engine/base/error.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

std::string_view KindName(Value::Kind kind) {
  // Indexed by the number of the kind, so the order must match `Value::Kind`.
  constexpr std::string_view kNames[] = {"nil",      "a boolean", "a number",      "a string",
                                         "a list",   "a map",     "an object",     "a shared value",
                                         "a record", "a class",   "a script value"};
  return kNames[static_cast<int>(kind)];
}

}  // namespace

Value::Value(std::string value)
    : Value(Kind::String, nullptr, std::make_shared<std::string>(std::move(value))) {}

Value::Value(List items) : Value(Kind::List, nullptr, std::make_shared<List>(std::move(items))) {}

Value::Value(Map members) : Value(Kind::Map, nullptr, std::make_shared<Map>(std::move(members))) {}

Value Value::OfObject(const Object* object) {
  if (!object || object->IsDestroyed()) return {};
  Value value(Kind::Object, &object->GetType());
  value.payload.object = object->Id();
  return value;
}

Value Value::OfShared(std::shared_ptr<Shared> shared) {
  if (!shared) return {};
  const Shared& instance = *shared;
  // `typeid` on a reference gives the most derived class, not `Shared`. The pointer is stored as
  // that of the `Shared` part, which is why `Instance` casts back through `Shared`.
  return {Kind::Shared, &detail::TypeEntry(typeid(instance)), std::move(shared)};
}

Value Value::OfScript(std::shared_ptr<ScriptValue> script) {
  if (!script) return {};
  return {Kind::Script, nullptr, std::move(script)};
}

int64_t Value::AsInteger() const {
  const double number = AsNumber();
  // Written as a negation so that NaN, which fails both comparisons, is refused too. 2^63 itself
  // is already out of range, while -2^63 fits.
  if (!(number >= -0x1p63 && number < 0x1p63)) throw Error("expected an integer, got {}", number);
  return static_cast<int64_t>(number);
}

const Value& Value::operator[](std::string_view name) const {
  // One lasting empty value, so that a reference can be returned for a missing name.
  static const Value none;
  for (const auto& [key, value] : AsMap()) {
    if (key == name) return value;
  }
  return none;
}

void* Value::InstanceOf(const Type& wanted) const {
  void* instance = Instance();
  // The null test comes first because kinds without an instance may have no `type` to ask.
  if (!instance || !type->IsA(wanted)) throw Error("expected {}, got {}", wanted.WithArticle(), Describe());
  return instance;
}

std::string Value::Describe() const {
  // Classes must be handled before the last line: they have a type but no instance, and would be
  // called destroyed.
  if (kind == Kind::Class) return "the class " + type->name;
  if (kind == Kind::Script) return AsScript().IsFunction() ? "a function" : "a table";
  if (!type) return std::string(KindName(kind));
  return Instance() ? type->WithArticle() : "a destroyed " + type->name;
}

void Value::ThrowExpected(Kind wanted) const {
  throw Error("expected {}, got {}", KindName(wanted), Describe());
}

}  // namespace quarn
