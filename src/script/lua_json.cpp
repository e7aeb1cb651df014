/*
 * Turns JSON text into tables of the main Lua state and tables back into JSON text. Decoding
 * parses the text into a simdjson tree, builds the same tree as tables on the Lua stack and reads
 * the result back as a `Value`. Encoding pushes the value, walks the table into lists and maps and
 * writes those out. Both ways recurse once for each level of nesting, so stack room for
 * `kMaxDepth` levels is made before either walk begins.
 */
#include "src/script/lua_json.h"

#include <simdjson.h>

#include "engine/base/c_stack.h"
#include "engine/lua/lua_runtime.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "engine/reflect/json.h"

namespace quarn {
namespace {

using simdjson::dom::element;
using simdjson::dom::element_type;

// Bounds both directions: the simdjson parser and `TableParser` refuse deeper input, and the Lua
// stack is given room to match.
constexpr int kMaxDepth = 256;

/// Tables that share their parts can unfold to more text than any memory holds.
constexpr int kMaxValues = 1 << 22;

void PushText(lua_State* lua, std::string_view text) { lua_pushlstring(lua, text.data(), text.size()); }

// Leaves exactly one value on the stack in every case; the offsets -3 and -2 below rely on that.
void PushElement(lua_State* lua, element json) {
  switch (json.type()) {
    case element_type::OBJECT: {
      CheckStackRoom();
      const simdjson::dom::object members = json.get_object().value_unsafe();
      lua_createtable(lua, 0, static_cast<int>(members.size()));
      for (const auto [name, member] : members) {
        PushText(lua, name);
        PushElement(lua, member);
        // The stack now holds table, name, member. A null member is pushed as nil, so {"a": null}
        // gives a table without "a"; of duplicate names, the last one counts.
        lua_rawset(lua, -3);
      }
      return;
    }
    case element_type::ARRAY: {
      CheckStackRoom();
      const simdjson::dom::array items = json.get_array().value_unsafe();
      lua_createtable(lua, static_cast<int>(items.size()), 0);
      for (int key = 0; const element item : items) {
        PushElement(lua, item);
        // The key advances for a null too, so [1, null, 3] keeps 3 at key 3 and leaves a hole at
        // 2.
        lua_rawseti(lua, -2, ++key);
      }
      return;
    }
    case element_type::STRING:
      return PushText(lua, json.get_string().value_unsafe());
    case element_type::BOOL:
      return lua_pushboolean(lua, json.get_bool().value_unsafe());
    case element_type::NULL_VALUE:
      return lua_pushnil(lua);
    // Integers arrive here as well as fractions. They become doubles, so those beyond 2^53 may be
    // rounded.
    default:
      return lua_pushnumber(lua, json.get_double().value_unsafe());
  }
}

/// The slower reader, which also takes whole numbers beyond 64 bits. None unless the text is an object.
Value ParseObjectSlowly(std::string_view json) {
  try {
    const Value parsed = ParseJson(json, "json");
    return parsed.Is(Value::Kind::Map) ? parsed : Value();
  } catch (const Error&) {
    return {};
  }
}

/// Copies a table on the Lua stack into lists and maps.
class TableParser {
 public:
  explicit TableParser(lua_State* lua) : lua(lua) { MakeRoomForNesting(lua, kMaxDepth); }

  // `index` must be absolute, since the pushes made during the walk shift relative ones. A table
  // that holds itself ends at depth 257 with the error.
  Value ParseTable(int index, int depth) {
    if (depth > kMaxDepth) throw Error("the table is cyclic, or nested more than {} levels deep", kMaxDepth);
    CheckStackRoom();
    Value::List items;
    Value::Map members;
    // `lua_next` takes the previous key off the stack, so only the value is popped after each
    // step. In the loop's body the key is at -2 and the value at -1, where the helpers below
    // expect them.
    for (lua_pushnil(lua); lua_next(lua, index) != 0; lua_pop(lua, 1)) {
      Value value = ParseTop(depth);
      if (members.empty() && IsKey(items.size() + 1)) {
        items.push_back(std::move(value));
        continue;
      }
      // The first key out of sequence turns the list so far into members: the keys 1, 2, "x"
      // become "1", "2", "x". From then on `members` is not empty, so even a fitting number goes
      // into the map.
      for (Value& item : std::exchange(items, {})) {
        members.emplace_back(std::to_string(members.size() + 1), std::move(item));
      }
      members.emplace_back(KeyText(), std::move(value));
    }
    return members.empty() ? Value(std::move(items)) : Value(std::move(members));
  }

 private:
  Value ParseTop(int depth) {
    // Counted over the whole walk, not for each table, so a shared table counts again each time it
    // is reached.
    if (++valueCount > kMaxValues) throw Error("the table holds more than {} values", kMaxValues);
    switch (lua_type(lua, -1)) {
      case LUA_TBOOLEAN:
        return lua_toboolean(lua, -1) != 0;
      case LUA_TNUMBER:
        return FiniteNumberAt(-1);
      case LUA_TSTRING:
        return std::string(StringAt(lua, -1));
      case LUA_TTABLE:
        return ParseTable(lua_gettop(lua), depth + 1);
      default:
        throw Error("JSON cannot hold a {}", luaL_typename(lua, -1));
    }
  }

  // The type is checked first because `lua_tonumber` would also accept the string "1", which must
  // stay a map key.
  bool IsKey(size_t position) const {
    return lua_type(lua, -2) == LUA_TNUMBER && lua_tonumber(lua, -2) == static_cast<double>(position);
  }

  // Reads a number key without changing it. `lua_tolstring` would turn it into a string in place,
  // and `lua_next` could then lose its way.
  std::string KeyText() const {
    if (lua_type(lua, -2) == LUA_TSTRING) return std::string(StringAt(lua, -2));
    if (lua_type(lua, -2) == LUA_TNUMBER) return WriteJson(FiniteNumberAt(-2));
    throw Error("JSON cannot hold a {} as a key", luaL_typename(lua, -2));
  }

  double FiniteNumberAt(int index) const {
    const double number = lua_tonumber(lua, index);
    if (!std::isfinite(number)) throw Error("JSON cannot hold the number {}", number);
    return number;
  }

  lua_State* lua;
  int valueCount = 0;
};

}  // namespace

QUARN_DESCRIBE(LuaJson) {
  type.StaticMethod("decode", &LuaJson::decode);
  type.StaticMethod("encode", &LuaJson::encode);
  type.StaticMethod("ParseTable", &LuaJson::ParseTable);
  type.StaticMethod("ParseValue", &LuaJson::ParseValue);
}

Value LuaJson::decode(const std::string& json) {
  // A parser for each call, since making tables can run a finaliser that decodes too.
  simdjson::dom::parser parser;
  // Refers to memory that the parser owns, so the parser has to live until `PushElement` is done.
  element root;
  simdjson::error_code failure = parser.allocate(json.size(), kMaxDepth);
  if (!failure) failure = parser.parse(json).get(root);
  // The text is read again from its start, and the result is returned without passing through Lua.
  if (failure == simdjson::NUMBER_ERROR) return ParseObjectSlowly(json);
  if (failure || !root.is_object()) return {};

  LuaRuntime& runtime = LuaState::Main().Runtime();
  return runtime.Protect([&](lua_State* lua) {
    MakeRoomForNesting(lua, kMaxDepth);
    PushElement(lua, root);
    return runtime.Read(lua, -1, Converter<Value>::kShape);
  });
}

std::string LuaJson::encode(const Value& table) { return WriteJson(ParseTable(table)); }

// `ParseValue` hands anything but a table back unchanged, so the kind of its result shows whether
// there was a table.
Value LuaJson::ParseTable(const Value& table) {
  Value parsed = ParseValue(table);
  if (!parsed.Is(Value::Kind::List) && !parsed.Is(Value::Kind::Map)) {
    throw Error("expected a table, got {}", table.Describe());
  }
  return parsed;
}

Value LuaJson::ParseValue(const Value& value) {
  LuaRuntime& runtime = LuaState::Main().Runtime();
  return runtime.Protect([&](lua_State* lua) {
    runtime.Push(lua, value);
    return lua_istable(lua, -1) ? TableParser(lua).ParseTable(lua_gettop(lua), 1) : value;
  });
}

}  // namespace quarn
