/*
 * Checks the byte formats that scripts write and read: packets with little-endian fields, tables
 * serialised into them, and records that are big-endian but for their floats. Lua helpers from the
 * fixture turn buffers into hex text and back, so the expected bytes stand in the tests as they
 * lie in the buffer. Two further tests compare totals of HeldBytes, to see that native memory is
 * counted truly and given back.
 */
#include <map>

#include "engine/base/files.h"
#include "engine/web/web_form.h"
#include "src/net/byte_array_records.h"
#include "src/net/lua_packet.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class Packets : public EngineTest {
 protected:
  // `encoding` checks that a table is written twice in a row behind a mark and a length, and
  // returns one copy as hex. `decoded` builds the same frame around a single copy and lists the
  // values read from it. `nested(n)` is n tables deep, the innermost being empty.
  Packets() {
    Lua(R"(
      function hex(bytes) return (tostring(bytes):gsub(".", function(c) return ("%02X "):format(c:byte()) end):sub(1, -2)) end
      function unhex(text) return (text:gsub("(%x%x) ?", function(h) return string.char(tonumber(h, 16)) end)) end
      function contents(p) return tostring(p:GetBytes()):sub(1, p.Size) end
      function received(bytes) local p = LuaPacket() p:Set(#bytes, bytes, 0) return p end

      function encoding(t)
        local p = LuaPacket()
        p:WriteTable(t)
        p:SetOffset(0)
        equal(p:ReadUInt(), 0x6F57EA99)
        local both = tostring(p:ReadBlock())
        equal(both:sub(1, #both / 2), both:sub(#both / 2 + 1))
        return hex(both:sub(1, #both / 2))
      end
      function decoded(text)
        local p = LuaPacket()
        p:WriteUInt(LuaPacket.TABLE_PRE_MARK)
        p:WriteBlock(unhex(text))
        p:SetOffset(0)
        return p:ReadTable()
      end
      function nested(levels) local t = {} for i = 2, levels do t = {t} end return t end)");
  }
};

TEST_F(Packets, FieldsAreLittleEndianBehindTheHeader) {
  // The header holds the total size and the number given to Packet: 12 = 8 + 4 for one int.
  // WriteChar keeps the low byte, so 0x141 becomes 41. A string carries a two-byte length, a block
  // a four-byte one, raw bytes none. GetUint(6) peeks behind 1 + 1 + 2 + 2 bytes and leaves the
  // position for ReadUInt.
  Lua(R"(
    local p = Packet(7)
    p:WriteInt(1) p:Finish()
    equal(hex(contents(p)), "0C 00 00 00 07 00 00 00 01 00 00 00")

    p = Packet()
    p:WriteChar(0x141) p:WriteByte(255) p:WriteShort(-2) p:WriteUShort(65534) p:WriteUInt(4000000000)
    p:WriteFloat(1) p:WriteString("é") p:WriteBlock("ab") p:WriteBytes("c")
    equal(hex(contents(p)), "41 FF FE FF FE FF 00 28 6B EE 00 00 80 3F 02 00 C3 A9 02 00 00 00 61 62 63")
    p = received(contents(p))
    equal({p:ReadChar(), p:ReadByte(), p:ReadShort(), p:ReadUShort(), p:GetUint(6), p:ReadUInt(), p:ReadFloat(),
           p:ReadString(), tostring(p:ReadBlock()), tostring(p:ReadBytes(1))},
          {65, 255, -2, 65534, 4000000000, 4000000000, 1, "é", "ab", "c"}))");
}

TEST_F(Packets, GrowByDoublingAlsoFromNothingAndFromThemselves) {
  // GetBytes gives the whole buffer, not just the Size bytes in use: 10,000 bytes need 16,384, and
  // 10,000 + 16,384 = 26,384 need 32,768. CalcSum wraps at 16 bits, as 300 times 255 = 76,500
  // leaves 10,964. A buffer of size 0 must grow too, although doubling 0 gives 0.
  Lua(R"(
    local p = Packet()
    p:WriteBytes(("\255"):rep(10000))
    equal({#p:GetBytes(), p:CalcSum(0, 300), p:CalcSum(5, 5)}, {16384, 10964, 0})
    p:WriteBytes(p:GetBytes())
    equal({p.Size, #p:GetBytes()}, {26384, 32768})

    p = received("")
    p:WriteInt(1) p:WriteByteAt(9, 1)
    equal(hex(contents(p)), "01 09 00 00"))");
}

TEST_F(Packets, RefuseWhatLiesOutsideTheBuffer) {
  // Offset and length count together: GetUint(1) would need bytes 1 to 4 of a four-byte buffer.
  // The ends given to CalcSum lie further apart than a signed 32-bit difference can hold, and
  // 65,536 is one over what a two-byte length can state. The last line shows that refused writes
  // change nothing.
  Lua(R"(
    for _, case in ipairs{{"01", "ReadShort"}, {"05 00 61", "ReadString"}, {"FF FF FF FF", "ReadBlock"},
                          {"01", "ReadBytes", -1}, {"00 00 00 00", "GetUint", 1}, {"00 00 00 00", "GetUint", -1}} do
      local p = received(unhex(case[1]))
      fails("read packet length error", function() p[case[2]](p, unpack(case, 3)) end)
    end
    local p = received("abcd")
    fails("outside", function() p:WriteIntAt(0, 1) end)
    fails("outside", function() p:SetOffset(5) end)
    fails("outside", function() p:CalcSum(-2^31, 2^31 - 1) end)
    fails("outside", function() p:Set(3, "abc", 1) end)
    fails("longer", function() p:WriteString(("x"):rep(65536)) end)
    equal(contents(p), "abcd"))");
}

TEST_F(Packets, HaveATextFormAndCanBeDumped) {
  const auto packet = LuaPacket::GetPacket("a,0,1FF,");
  EXPECT_EQ(packet->ToString(), "a,0,ff,");
  EXPECT_TRUE(LuaPacket::GetPacket("")->Equals(Packet()));
  EXPECT_THAT(ErrorOf([] { LuaPacket::GetPacket("a,,b,"); }), HasSubstr("hexadecimal"));
  // Parsing leaves the position at the start, so the 7 replaces the first byte. The dump holds a
  // fourth byte, a zero, after the three that were parsed.
  packet->WriteByte(7);
  packet->DumpTo(scratch / "dump");
  EXPECT_EQ(ReadFile(scratch / "dump"), std::string("\7\0\xFF\0", 4));
}

TEST_F(Packets, TablesHaveTheAgreedBytes) {
  // The low three bits of a tag give the kind and the upper five a count or size: 1E is 3 times 8
  // + 6, a table with three list items. From 31 items on, the count follows as a number. Strings
  // of up to 31 bytes have their length in the tag, longer ones behind it.
  Lua(R"(
    for expected, t in pairs{
      ["06 00"] = {}, ["1E 0A 01 0A 02 0A 03 00"] = {1, 2, 3}, ["06 0C 61 09 00"] = {a = true},
      ["06 02 0A 01 00"] = {[0] = 1}, ["1E 12 2C 01 22 FF FF FF FF 22 00 00 01 00 00"] = {300, -1, 65536},
      ["16 42 00 00 00 00 00 00 E0 3F 42 00 00 00 00 00 00 E0 41 00"] = {0.5, 2^31},
    } do equal(encoding(t), expected) end
    equal(encoding{("x"):rep(31):byte(1, -1)}:sub(1, 8), "FE 0A 1F")
    equal(encoding{("x"):rep(31)}:sub(1, 5), "0E FC")
    equal(encoding{("x"):rep(32)}:sub(1, 11), "0E 15 20 00")
    equal(encoding{("x"):rep(65536)}:sub(1, 17), "0E 25 00 00 01 00"))");
}

TEST_F(Packets, TablesComeBackTwiceAlsoInsideACoroutine) {
  // Offset 4 falls on the header's number 1, which is not the mark, so the first read gives nil
  // and moves on by four bytes. The next finds the mark at 8 and returns both copies.
  Lua(R"(coroutine.wrap(function()
    local t = {1, nil, false, [-7] = "\0\255", big = 2^40, deep = nested(16), text = ("é"):rep(40)}
    local p = LuaPacket(1)
    p:WriteTable(t)
    p:SetOffset(4)
    equal({p:ReadTable(), p:GetOffset()}, {nil, 8})
    equal(p:ReadTable(), {t, t})
  end)())");
}

TEST_F(Packets, ATableThatCannotBeWrittenLeavesThePacketAlone) {
  // A failure must leave nothing half written, so Size is still 0. One copy may take 81,920 bytes:
  // a string of 81,913, its tag with four bytes of length, and the table's tag and end byte. Two
  // copies behind 8 bytes give 8 + 163,840.
  Lua(R"(
    local p = LuaPacket()
    for text, t in pairs{["serialize can't pack too depth table"] = nested(18), ["Unsupport typeLUA_TFUNCTION"] = {print},
                         ["Unsupport typeLUA_TUSERDATA"] = {[p] = 1}, ["Not enough member"] = {("x"):rep(81914)},
                         ["expected a table"] = 5} do
      fails(text, function() p:WriteTable(t) end)
    end
    equal(p.Size, 0)
    p:WriteTable{("x"):rep(81913)}
    equal(p.Size, 8 + 163840))");
}

TEST_F(Packets, OddEncodingsGiveAnErrorOrADefinedTable) {
  // Data that ends between values closes the open tables, while a number cut off in the middle is
  // an error. A count is not relied on: 2,147,483,647 announced items with one present give a
  // table of one. Reading allows 128 levels, far more than writing does.
  Lua(R"(
    for text, expected in pairs{
      ["09 02"] = {true, 0}, ["09"] = {}, ["07 1A 11"] = {nil, 0, false}, ["FE 22 FF FF FF 7F 09"] = {{true}},
      ["FE 22 FF FF FF FF 00"] = {{}}, ["06 0C 61"] = {{}},
    } do equal(decoded(text), expected) end
    local nan = decoded("42 FF FF FF FF FF FF FF FF")[1]
    assert(type(nan) == "number" and nan ~= nan)

    for text, message in pairs{
      ["12 2C"] = "读取byte超长", ["25 FF FF FF FF"] = "读取byte超长", ["09 03"] = "使用了UserData", ["0D 00"] = "非法数据",
      ["FE 09"] = "参数错误", ["06 09 09 00"] = "key", ["06 42 00 00 00 00 00 00 E0 3F 09 00"] = "key",
      [("0E "):rep(129)] = "nested",
    } do fails(message, function() decoded(text) end) end
    equal(decoded(("0E "):rep(128)), {nested(128)}))");
}

TEST_F(Packets, DroppedOnesAreCollectedWithoutBeingAskedFor) {
  // Over 30 MB for each kind, of which the collector itself sees only the small boxes. What a weak table
  // still holds afterwards has not been collected.
  const size_t before = HeldBytes::Total();
  // Nothing here calls collectgarbage, so the growth of native memory has to drive the collector.
  // Fewer than 150 survivors out of 300 of a kind are accepted, since the newest may still be
  // waiting.
  Lua(R"(
    local chunk = string.rep("x", 100000)
    local area, white, segment, segments = Rect(0, 0, 1, 1), Color(1, 1, 1, 1), Bezier(Vector3(0, 0, 0), Vector3(1, 0, 0)), {}
    for i = 1, 6250 do segments[i] = segment end
    local function filled(value, fill) fill(value) return value end
    local makers = {
      Packet = function() return filled(Packet(), function(p) p:WriteBytes(chunk) end) end,
      LuaPacket = function() return filled(LuaPacket(1), function(p) p:WriteBytes(chunk) end) end,
      ByteArray = function() return ByteArray(chunk) end,
      ByteArrayWriter = function() return filled(ByteArrayWriter(), function(w) w:WriteBytes(chunk) end) end,
      WebForm = function() return filled(WebForm(), function(f) f:AddField("a", chunk) end) end,
      VertexStream = function()
        return filled(VertexStream(), function(s) for i = 1, 350 do s:AddQuad(area, white, area) end end)
      end,
      BezierGroup = function() return filled(BezierGroup(), function(g) g.beziers = segments end) end,
    }
    alive = {}
    for name, make in pairs(makers) do
      local made = setmetatable({}, {__mode = "v"})
      for i = 1, 300 do made[i] = make() end
      alive[name] = 0
      for _ in pairs(made) do alive[name] = alive[name] + 1 end
    end)");
  for (const auto& [kind, count] : Eval<std::map<std::string, int>>("alive")) EXPECT_LT(count, 150) << kind;
  EXPECT_LT(HeldBytes::Total() - before, size_t{16} << 20);
}

TEST_F(Packets, AWriterOrAFormCountsOnlyWhatItHoldsOnTheHeap) {
  // A short record or form lies in the room of its own string, which the collector sees in its box; one of
  // 4,004 bytes is on the heap.
  const struct {
    size_t bytes, least, most;
  } cases[] = {{4, 0, 0}, {12, 0, 0}, {4004, 4004, 2 * 4004}};
  // The record is bytes / 4 - 1 ints plus a four-byte length, so 1,000 ints make 4,004 bytes; the
  // form is "a=" and bytes - 2 characters. The inner blocks destroy both before the total is
  // compared again.
  for (const auto& [bytes, least, most] : cases) {
    const size_t before = HeldBytes::Total();
    {
      ByteArrayWriter writer;
      for (size_t i = 1; i < bytes / 4; ++i) writer.WriteInt(static_cast<int32_t>(i));
      writer.WriteLength();
      const size_t held = HeldBytes::Total() - before;
      EXPECT_GE(held, least) << "a record of " << bytes;
      EXPECT_LE(held, most) << "a record of " << bytes;
    }
    EXPECT_EQ(HeldBytes::Total(), before) << "a record of " << bytes;
    {
      WebForm form;
      form.AddField("a", std::string(bytes - 2, 'x'));
      const size_t held = HeldBytes::Total() - before;
      EXPECT_GE(held, least) << "a form of " << bytes;
      EXPECT_LE(held, most) << "a form of " << bytes;
    }
    EXPECT_EQ(HeldBytes::Total(), before) << "a form of " << bytes;
  }
}

TEST_F(Packets, RecordsAreBigEndianExceptForFloats) {
  // WriteLength puts the count of the other bytes in front: 4 + 2 + 4 + 4 + 1 + 2 = 17, hex 11.
  // Index 8 lies on the bytes FF FE, which as a string length are -2 and are refused; at 20 a
  // single byte is left.
  Lua(R"(
    local w, r = ByteArrayWriter(), ByteArrayReader()
    fails("outside", function() r:ReadByte() end)
    fails("longer", function() w:WriteUTF(("x"):rep(32768)) end)
    w:WriteInt(1) w:WriteShort(-2) w:WriteFloat(1) w:WriteUTF("é") w:WriteByte(200) w:WriteBytes("ab") w:WriteLength()
    equal(hex(w:Finish()), "00 00 00 11 00 00 00 01 FF FE 00 00 80 3F 00 02 C3 A9 C8 61 62")
    r:SetData(w:Finish())
    equal({r:ReadInt(), r:ReadInt(), r:ReadShort(), r:ReadFloat(), r:ReadUTF(), r:ReadByte(), tostring(r:ReadBytes(2))},
          {17, 1, -2, 1, "é", 200, "ab"})
    for _, index in ipairs{-1, 8, 20} do
      r.index = index
      fails("outside", function() r:ReadUTF() end)
    end)");
}

}  // namespace
}  // namespace quarn
