/*
 * Turns Lua values into tagged bytes and back. Packing walks a value on the Lua stack recursively
 * and appends to one buffer of fixed size; unpacking consumes a view from the front and leaves one
 * Lua value on the stack for each encoded one. Both sides recurse through tables with a depth
 * limit. The reader treats lengths as claims to be checked against the bytes that remain, and
 * running out of bytes between values closes the open tables.
 */
#include "src/net/lua_serialize.h"

#include <algorithm>

#include "engine/base/c_stack.h"
#include "engine/base/error.h"
#include "engine/base/maths.h"
#include "engine/lua/lua_runtime.h"
#include "src/net/wire.h"

namespace quarn {
namespace {

bool IsInt(double number) { return ToInt(number) == number; }

// The type is checked first because `lua_tonumber` also converts strings: the key "1" must stay a
// string.
bool IsIntAt(lua_State* lua, int index) {
  return lua_type(lua, index) == LUA_TNUMBER && IsInt(lua_tonumber(lua, index));
}

bool IsArrayKeyAt(lua_State* lua, int index, int length) {
  if (length == 0 || !IsIntAt(lua, index)) return false;
  const lua_Integer key = lua_tointeger(lua, index);
  return key >= 1 && key <= length;
}

const char* UnsupportedTypeName(int luaType) {
  switch (luaType) {
    case LUA_TFUNCTION:
      return "LUA_TFUNCTION";
    case LUA_TLIGHTUSERDATA:
      return "LUA_TLIGHTUSERDATA";
    case LUA_TTHREAD:
      return "LUA_TTHREAD";
    default:
      return "LUA_TUSERDATA";
  }
}

}  // namespace

LuaSerializeOut::LuaSerializeOut(lua_State* lua)
    : lua(lua), buffer(std::make_unique_for_overwrite<char[]>(MAX_SERIALIZE_SUPPORT_SIZE)) {
  MakeRoomForNesting(lua, MAX_DEPTH);
}

// The outermost value has depth 0 and a table's contents are one deeper than the table, so 16
// nested tables may hold values and a 17th must be empty. The limit also stops a table that
// contains itself.
void LuaSerializeOut::PackOne(int index, int depth) {
  if (depth > MAX_DEPTH) throw Error("serialize can't pack too depth table");
  switch (const int luaType = lua_type(lua, index)) {
    case LUA_TNIL:
      return PutTag(TYPE_NIL, 0);
    case LUA_TBOOLEAN:
      return PutTag(TYPE_BOOLEAN, lua_toboolean(lua, index));
    case LUA_TNUMBER:
      return PackNumber(lua_tonumber(lua, index));
    case LUA_TSTRING:
      return PackString(StringAt(lua, index));
    case LUA_TTABLE:
      // Made absolute, as `PackTable` pushes values and a relative index would then point
      // elsewhere: with 5 values on the stack, -1 becomes 5.
      return PackTable(index < 0 ? lua_gettop(lua) + index + 1 : index, depth + 1);
    default:
      throw Error("Unsupport type{}", UnsupportedTypeName(luaType));
  }
}

// Picks the narrowest form: 0 fits in the tag alone, 200 takes one more byte, 300 two, 70000 four
// and 1.5 eight. Negative whole numbers take four, because the shorter widths are read back as
// unsigned.
void LuaSerializeOut::PackNumber(double number) {
  if (!IsInt(number)) return PutField(TYPE_NUMBER, number);
  const int32_t whole = ToInt(number);
  if (whole == 0) return PutTag(TYPE_NUMBER, 0);
  if (std::in_range<uint8_t>(whole)) return PutField(TYPE_NUMBER, static_cast<uint8_t>(whole));
  if (std::in_range<uint16_t>(whole)) return PutField(TYPE_NUMBER, static_cast<uint16_t>(whole));
  PutField(TYPE_NUMBER, whole);
}

void LuaSerializeOut::PackString(std::string_view text) {
  if (text.size() < MAX_COOKIE) {
    PutTag(TYPE_SHORT_STRING, text.size());
  } else if (std::in_range<uint16_t>(text.size())) {
    PutField(TYPE_LONG_STRING, static_cast<uint16_t>(text.size()));
  } else {
    PutField(TYPE_LONG_STRING, static_cast<uint32_t>(text.size()));
  }
  Put(text);
}

// Writes the tag, the array items, the remaining pairs and a closing nil. A length of 31 or more
// follows as a number, since cookie 31 is the sign for that: 40 items start with the bytes FE 0A
// 28.
void LuaSerializeOut::PackTable(int index, int depth) {
  const int length = static_cast<int>(lua_objlen(lua, index));
  PutTag(TYPE_TABLE, std::min(length, kLengthFollows));
  if (length >= kLengthFollows) PackNumber(length);

  for (int key = 1; key <= length; ++key) {
    lua_rawgeti(lua, index, key);
    PackOne(-1, depth);
    lua_pop(lua, 1);
  }
  // `lua_next` needs the key left in place, so each round pops only the value. Keys 1 to `length`
  // were written above, without their keys.
  for (lua_pushnil(lua); lua_next(lua, index) != 0; lua_pop(lua, 1)) {
    if (IsArrayKeyAt(lua, -2, length)) continue;
    PackOne(-2, depth);
    PackOne(-1, depth);
  }
  PutTag(TYPE_NIL, 0);
}

void LuaSerializeOut::Put(std::string_view bytes) {
  // `offset` never exceeds the buffer's size, so the subtraction cannot wrap. `Repeat` passes the
  // buffer's own front, which ends where the copy begins.
  if (bytes.size() > MAX_SERIALIZE_SUPPORT_SIZE - offset) throw Error("Not enough member");
  offset += bytes.copy(&buffer[offset], bytes.size());
}

void LuaSerializeOut::PutTag(Type type, size_t cookie) { Put(BytesOf(COMBINE_TYPE(type, cookie))); }

// The static type of `field` sets the width, which is why callers cast first.
template <class Field>
void LuaSerializeOut::PutField(Type type, Field field) {
  PutTag(type, sizeof field);
  Put(BytesOf(field));
}

// No read may take the whole encoding, so one of a single byte holds no value. Peers rely on that.
LuaSerializeIn::LuaSerializeIn(lua_State* lua, std::string_view data)
    : lua(lua), rest(data.size() > 1 ? data : ""), reservable(rest.size()) {
  MakeRoomForNesting(lua, kMaxReadDepth);
}

void LuaSerializeIn::ReadTable() {
  lua_newtable(lua);
  for (int key = 1; !rest.empty(); ++key) {
    UnpackOne(0);
    lua_rawseti(lua, -2, key);
  }
}

// Pushes exactly one value unless it throws; callers address the stack on that basis. With no
// bytes left that value is nil, which also ends the pairs of a truncated table.
void LuaSerializeIn::UnpackOne(int depth) {
  if (rest.empty()) return lua_pushnil(lua);
  const auto tag = TakeField<uint8_t>();
  const int cookie = CookieIn(tag);
  switch (TypeIn(tag)) {
    case TYPE_BOOLEAN:
      return lua_pushboolean(lua, cookie == 1);
    case TYPE_NUMBER:
      return PushNumber(lua, ReadNumber(cookie));
    case TYPE_USERDATA:
      throw Error("使用了UserData");
    case TYPE_SHORT_STRING:
      return UnpackString(cookie);
    case TYPE_LONG_STRING:
      return UnpackString(ReadStringLength(cookie));
    case TYPE_TABLE:
      return UnpackTable(cookie, depth + 1);
    default:
      return lua_pushnil(lua);
  }
}

void LuaSerializeIn::UnpackTable(int cookie, int depth) {
  if (depth > kMaxReadDepth) throw Error("tables are nested more than {} levels deep", kMaxReadDepth);
  CheckStackRoom();
  const int length = ReadArrayLength(cookie);
  // All tables together reserve no more slots than the encoding has bytes. If 100 bytes open with
  // a table claiming a million items, its 6-byte head leaves 94, so 94 slots are reserved and 6
  // remain for nested tables.
  const size_t reserved = std::min({static_cast<size_t>(length), rest.size(), reservable});
  reservable -= reserved;

  // Most tables without an array are small records, and growing one from nothing takes several rehashes.
  constexpr int kTypicalFieldCount = 8;
  const bool isRecord = length == 0 && !rest.empty() && rest.front() != TYPE_NIL;
  lua_createtable(lua, static_cast<int>(reserved), isRecord ? kTypicalFieldCount : 0);

  for (int count = 0; count < length && !rest.empty();) {
    UnpackOne(depth);
    lua_rawseti(lua, -2, ++count);
  }
  // Each round starts with a key on top and ends with `lua_rawset` popping key and value. The
  // check also keeps out NaN, which Lua refuses as a key.
  for (UnpackOne(depth); !lua_isnil(lua, -1); UnpackOne(depth)) {
    if (lua_type(lua, -1) != LUA_TSTRING && !IsIntAt(lua, -1)) {
      throw Error("a key is neither a string nor a 32-bit integer");
    }
    UnpackOne(depth);
    lua_rawset(lua, -3);
  }
  lua_pop(lua, 1);
}

// Lua copies the bytes, so the string does not depend on the encoding's lifetime.
void LuaSerializeIn::UnpackString(size_t length) { lua_pushlstring(lua, Take(length).data(), length); }

double LuaSerializeIn::ReadNumber(int cookie) {
  switch (cookie) {
    case sizeof(uint8_t):
      return TakeField<uint8_t>();
    case sizeof(uint16_t):
      return TakeField<uint16_t>();
    case sizeof(int32_t):
      return TakeField<int32_t>();
    case sizeof(double):
      return TakeField<double>();
    default:
      return 0;
  }
}

// A negative count is read as 0, so the cast to `size_t` in `UnpackTable` cannot turn it into a
// huge one.
int LuaSerializeIn::ReadArrayLength(int cookie) {
  if (cookie != kLengthFollows) return cookie;
  if (rest.empty() || TypeIn(rest.front()) != TYPE_NUMBER) throw Error("参数错误");
  return std::max(0, ToInt(ReadNumber(CookieIn(TakeField<uint8_t>()))));
}

size_t LuaSerializeIn::ReadStringLength(int cookie) {
  if (cookie == sizeof(uint16_t)) return TakeField<uint16_t>();
  if (cookie == sizeof(uint32_t)) return TakeField<uint32_t>();
  throw Error("非法数据");
}

// Every read passes through here, so this one check keeps them all within the data. The result is
// a view, valid only as long as the encoding.
std::string_view LuaSerializeIn::Take(size_t count) {
  if (count > rest.size()) throw Error("读取byte超长");
  const std::string_view taken = rest.substr(0, count);
  rest.remove_prefix(count);
  return taken;
}

template <class Field>
Field LuaSerializeIn::TakeField() {
  return FromBytes<Field>(Take(sizeof(Field)).data());
}

}  // namespace quarn
