/*
 * Moves Lua tables in and out of packets and registers the packet class for scripts. On the way
 * out a value is pushed onto a Lua stack, encoded by `LuaSerializeOut` and written behind a mark;
 * on the way in the mark is checked, the counted bytes are taken and `LuaSerializeIn` rebuilds the
 * values. Both directions run inside the runtime's `Protect`.
 */
#include "src/net/lua_packet.h"

#include "engine/base/strings.h"
#include "engine/lua/lua_runtime.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "src/net/lua_serialize.h"

namespace quarn {

QUARN_DESCRIBE(LuaPacket, Packet) {
  type.Constructor<>();
  type.Constructor<int>();
  type.StaticField("TABLE_PRE_MARK", &LuaPacket::TABLE_PRE_MARK, ScriptsRead);
  type.StaticMethod("GetPacket", &LuaPacket::GetPacket);
  type.Method("GetOffset", &LuaPacket::GetOffset);
  type.Method("SetOffset", &LuaPacket::SetOffset);
  type.Method("WriteTable", &LuaPacket::WriteTable);
  type.Method("ReadTable", &LuaPacket::ReadTable);
}

std::shared_ptr<LuaPacket> LuaPacket::OfBody(std::string body) {
  // Read before the move, since the order in which a call's arguments are evaluated is not fixed.
  const int size = static_cast<int>(body.size());
  return std::make_shared<LuaPacket>(LuaPacket(std::move(body), size));
}

std::shared_ptr<LuaPacket> LuaPacket::GetPacket(std::string_view text) {
  std::vector<std::string_view> pieces = Split(text, ',');
  pieces.pop_back();
  std::string body;
  for (const std::string_view piece : pieces) {
    const auto number = ParseNumber<uint32_t>(piece, 16);
    if (!number) throw Error("\"{}\" is not a hexadecimal number", piece);
    // Keeps the low eight bits only, so "1FF" gives the same byte as "FF".
    body += static_cast<char>(*number);
  }
  return OfBody(std::move(body));
}

void LuaPacket::WriteTable(const Value& table) { WriteTableOf(LuaState::Main().Runtime(), table); }

Value LuaPacket::ReadTable() { return ReadTableInto(LuaState::Main().Runtime()); }

void LuaPacket::WriteTableOf(LuaRuntime& runtime, const Value& table) {
  runtime.Protect([&](lua_State* lua) {
    runtime.Push(lua, table);
    if (!lua_istable(lua, -1)) throw Error("expected a table, got {}", table.Describe());
    // The packet stays untouched until the encoding is complete, so a table that cannot be packed
    // leaves no mark behind. Both copies share one buffer, which limits a single copy to half of
    // it, 81920 bytes.
    LuaSerializeOut writer(lua);
    writer.Pack(-1);
    writer.Repeat();
    WriteUInt(TABLE_PRE_MARK);
    PutBlock(writer.GetBuffer());
  });
}

Value LuaPacket::ReadTableInto(LuaRuntime& runtime) {
  if (ReadUInt() != TABLE_PRE_MARK) return {};
  // Making tables can run a finaliser, and that could give this packet another buffer.
  const std::shared_ptr<ByteArray> held = GetBytes();
  const std::string_view encoding = TakeCounted<int32_t>();

  return runtime.Protect([&](lua_State* lua) {
    LuaSerializeIn(lua, encoding).ReadTable();
    return runtime.Read(lua, -1, Converter<Value>::kShape);
  });
}

}  // namespace quarn
