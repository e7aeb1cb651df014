/*
 * Takes one part of the input as the body of a received packet and spends the rest on calls to it,
 * so that reads, seeks and writes meet in arbitrary order. For each call the bytes choose a step
 * from the table and a number, which some steps ignore. The same packet serves the whole run, so a
 * call meets whatever state the earlier ones left.
 */
#include <fuzzer/FuzzedDataProvider.h>

#include "engine/base/error.h"
#include "src/net/lua_packet.h"

namespace {

using quarn::LuaPacket;
using Step = void (*)(LuaPacket& packet, int number);

// Steps are picked by position, so inserting or reordering entries changes what a saved input
// does.
constexpr Step kSteps[] = {
    [](LuaPacket& packet, int) { packet.ReadByte(); },
    [](LuaPacket& packet, int) { packet.ReadShort(); },
    [](LuaPacket& packet, int) { packet.ReadFloat(); },
    [](LuaPacket& packet, int) { packet.ReadString(); },
    [](LuaPacket& packet, int) { packet.ReadBlock(); },
    [](LuaPacket& packet, int) { LuaPacket::GetPacket(packet.ReadString()); },
    [](LuaPacket& packet, int) { packet.TakeFrame(); },
    [](LuaPacket& packet, int number) { packet.ReadBytes(number); },
    [](LuaPacket& packet, int number) { packet.GetUint(number); },
    [](LuaPacket& packet, int number) { packet.SetOffset(number); },
    [](LuaPacket& packet, int number) { packet.CalcSum(number, packet.ReadInt()); },
    [](LuaPacket& packet, int number) { packet.Set(packet.ReadInt(), *packet.GetBytes(), number); },
    [](LuaPacket& packet, int number) { packet.WriteInt(number); },
    [](LuaPacket& packet, int number) { packet.WriteIntAt(0, number); },
};

}  // namespace

// The input is a received body, and then the calls that a script makes on it.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider input(data, size);
  const auto packet = LuaPacket::OfBody(input.ConsumeRandomLengthString());
  while (input.remaining_bytes() > 0) {
    const Step step = input.PickValueInArray(kSteps);
    // One choice of two is a small number, from -128 to 127, since a full int would seldom fall
    // near the bounds of a short packet.
    const int number = input.ConsumeBool() ? input.ConsumeIntegral<int8_t>() : input.ConsumeIntegral<int>();
    try {
      step(*packet, number);
    } catch (const quarn::Error&) {
      // A refused call leaves the packet fit for the next.
    }
  }
  return 0;
}
