#pragma once

#include "engine/reflect/value.h"
#include "src/net/packet.h"

namespace quarn {

class LuaRuntime;

/// A packet that can carry Lua tables. Every received packet is one.
class LuaPacket : public Packet {
 public:
  static constexpr uint32_t TABLE_PRE_MARK = 0x6F57EA99;

  LuaPacket() = default;
  explicit LuaPacket(int packetType) : Packet(packetType) {}

  /// Holds exactly these bytes, with the cursor at 0 and the type 0.
  static std::shared_ptr<LuaPacket> OfBody(std::string body);

  /// Parses the text of `ToString`.
  static std::shared_ptr<LuaPacket> GetPacket(std::string_view text);

  int GetOffset() const { return Cursor(); }
  void SetOffset(int offset) { MoveCursor(offset); }

  /// Writes the mark, a byte count and two copies of the table, as servers expect.
  void WriteTable(const Value& table);

  /// The list of the values that were written, so the table is at key 1. None when the next word is not the
  /// mark; the cursor then stays behind that word.
  Value ReadTable();

  /// The same, for tables of another state than the scripts'.
  void WriteTableOf(LuaRuntime& runtime, const Value& table);
  Value ReadTableInto(LuaRuntime& runtime);

 private:
  LuaPacket(std::string body, int size) : Packet(std::move(body), size) {}
};

}  // namespace quarn
