#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

struct lua_State;

// Lua values as bytes: a tag for each, and behind it what the tag announces. See docs/wire-formats.md.

namespace quarn {

struct LuaSerializeDefine {
  /// The low three bits of a tag. The high five are its cookie.
  enum Type : uint8_t {
    TYPE_NIL,           ///< Also ends the pairs of a table.
    TYPE_BOOLEAN,       ///< The cookie is 1 for true.
    TYPE_NUMBER,        ///< The cookie is the byte count.
    TYPE_USERDATA,      ///< Refused.
    TYPE_SHORT_STRING,  ///< The cookie is the byte count.
    TYPE_LONG_STRING,   ///< The cookie is the width of the byte count.
    TYPE_TABLE,         ///< The cookie is the array's length, or `kLengthFollows`.
  };

  static constexpr int MAX_COOKIE = 32;
  static constexpr size_t MAX_SERIALIZE_SUPPORT_SIZE = 163840;
  static constexpr int MAX_DEPTH = 16;

  /// Peers may nest deeper than we write.
  static constexpr int kMaxReadDepth = 128;
  static constexpr int kLengthFollows = MAX_COOKIE - 1;

  static constexpr uint8_t COMBINE_TYPE(Type type, size_t cookie) {
    return static_cast<uint8_t>(type | (cookie << 3));
  }
  static constexpr int TypeIn(uint8_t tag) { return tag & 7; }
  static constexpr int CookieIn(uint8_t tag) { return tag >> 3; }
};

/// Encodes values of a Lua stack. After an error, the stack is for the caller to tidy.
class LuaSerializeOut : LuaSerializeDefine {
 public:
  explicit LuaSerializeOut(lua_State* lua);

  /// Appends the value at a stack index.
  void Pack(int index) { PackOne(index, 0); }

  /// Appends all that has been written once more, which is far quicker than packing it again.
  void Repeat() { Put(GetBuffer()); }

  std::string_view GetBuffer() const { return {buffer.get(), offset}; }

 private:
  void PackOne(int index, int depth);
  void PackNumber(double number);
  void PackString(std::string_view text);
  void PackTable(int index, int depth);
  void Put(std::string_view bytes);
  void PutTag(Type type, size_t cookie);

  /// A tag whose cookie is the width of the field that follows it.
  template <class Field>
  void PutField(Type type, Field field);

  lua_State* lua;
  std::unique_ptr<char[]> buffer;
  size_t offset = 0;
};

/// Decodes bytes, which may be anything, onto a Lua stack. After an error, that is for the caller to tidy.
class LuaSerializeIn : LuaSerializeDefine {
 public:
  LuaSerializeIn(lua_State* lua, std::string_view data);

  /// Pushes a table that holds the encoded values at keys 1, 2, 3 and so on.
  void ReadTable();

 private:
  void UnpackOne(int depth);
  void UnpackTable(int cookie, int depth);
  void UnpackString(size_t length);
  double ReadNumber(int cookie);
  int ReadArrayLength(int cookie);
  size_t ReadStringLength(int cookie);
  std::string_view Take(size_t count);

  template <class Field>
  Field TakeField();

  lua_State* lua;
  std::string_view rest;

  /// Array slots that may still be reserved on the word of a claimed length. Each item takes a byte at least.
  size_t reservable;
};

}  // namespace quarn
