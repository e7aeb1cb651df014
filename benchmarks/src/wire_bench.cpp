#include <malloc.h>
#include <openssl/evp.h>

#include "benchmarks/support/speed_target.h"
#include "engine/lua/lua_runtime.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/held_bytes.h"
#include "src/net/pike.h"

namespace quarn {
namespace {

constexpr int kCipherBytes = 1 << 16;

constexpr std::string_view kSetUp = R"lua(
  -- The scripts' `require` does not look on the disk.
  cjson = package.loadlib(assert(package.searchpath("cjson", package.cpath)), "luaopen_cjson")()
  message = {records = {}}
  for i = 1, 200 do
    message.records[i] = {id = 1000 + i, name = "hero" .. i, level = i % 60, power = i * 12.5, alive = i % 2 == 0}
  end
  text = cjson.encode(message)
  packet = LuaPacket()
  packet:WriteTable(message)
)lua";

void Tables(benchmark::State& state, const char* code) {
  const BenchEngine engine;
  LuaState lua;
  FromValue<Callback<void()>>(lua.Compile(kSetUp, "set-up"))();
  const auto run = FromValue<Callback<void()>>(lua.Compile(code, "run"));
  for (auto _ : state) run();
}

BENCHMARK_CAPTURE(Tables, CjsonEncode, "cjson.encode(message)");
BENCHMARK_CAPTURE(Tables, CjsonDecode, "cjson.decode(text)");
// Emptied afterwards, as `Send` would; left to the collector, the buffers pile up and page faults are
// measured.
BENCHMARK_CAPTURE(Tables, WriteTable, "local p = LuaPacket(1) p:WriteTable(message) p:Set(0, '', 0)");
BENCHMARK_CAPTURE(Tables, ReadTable, "packet:SetOffset(0) packet:ReadTable()");
BENCHMARK_CAPTURE(Tables, JsonDecode, "LuaJson.decode(text)");

size_t peakHeldBytes = 0;

int NoteHeldBytes(lua_State*) {
  peakHeldBytes = std::max(peakHeldBytes, HeldBytes::Total());
  return 0;
}

/// Makes and drops packets of 100 KB, as a script that builds large messages and sends few would, and
/// counts by how many whole 64 MiB the bytes that packets hold grow at most, into the counter "growth".
/// Unseen by the collector, they would grow by 640 MiB. (The process's peak memory would not show it
/// reliably: once the allocator keeps freed buffers, a later run reuses them.)
void DroppedPackets(benchmark::State& state) {
  const BenchEngine engine;
  LuaState lua;
  {
    const LuaRuntime::Access access(lua.Runtime());
    lua_pushcfunction(access, &NoteHeldBytes);
    lua_setglobal(access, "noteHeldBytes");
  }
  const auto run = FromValue<Callback<void()>>(lua.Compile(R"lua(
    local chunk = string.rep("x", 100000)
    for i = 1, 5000 do
      Packet():WriteBytes(chunk)
      noteHeldBytes()
    end
  )lua",
                                                           "run"));
  const size_t before = HeldBytes::Total();
  peakHeldBytes = before;
  for (auto _ : state) run();
  constexpr size_t kUnit = size_t{64} << 20;
  state.counters["growth"] = static_cast<double>((peakHeldBytes - before) / kUnit);
}
BENCHMARK(DroppedPackets)->Iterations(1);

size_t peakHeapBytes = 0;

/// What the allocator has handed out and not had back, on every thread.
size_t HeapBytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

int NoteHeapBytes(lua_State*) {
  peakHeapBytes = std::max(peakHeapBytes, HeapBytesInUse());
  return 0;
}

/// Makes and drops writers and forms of 1 MB, 3.7 GiB in all, and counts by how many whole 64 MiB the heap
/// grows at most, into the counter "growth". The heap is read here, not the bytes counted as held, so that a
/// buffer which nothing counts shows too.
void DroppedWritersAndForms(benchmark::State& state) {
  const BenchEngine engine;
  LuaState lua;
  {
    const LuaRuntime::Access access(lua.Runtime());
    lua_pushcfunction(access, &NoteHeapBytes);
    lua_setglobal(access, "noteHeapBytes");
  }
  const auto run = FromValue<Callback<void()>>(lua.Compile(R"lua(
    local chunk = string.rep("x", 1000000)
    local bytes = ByteArray(chunk)
    for i = 1, 2000 do
      ByteArrayWriter():WriteBytes(bytes)
      noteHeapBytes()
      WebForm():AddField("a", chunk)
      noteHeapBytes()
    end
  )lua",
                                                           "run"));
  const size_t before = HeapBytesInUse();
  peakHeapBytes = before;
  for (auto _ : state) run();
  constexpr size_t kUnit = size_t{64} << 20;
  state.counters["growth"] = static_cast<double>((peakHeapBytes - before) / kUnit);
}
BENCHMARK(DroppedWritersAndForms)->Iterations(1);

void PikeCipher(benchmark::State& state) {
  std::string bytes(kCipherBytes, 'x');
  Pike::Ctx ctx;
  Pike::ctx_init(1, ctx);
  const AllocationCounter allocations(state);
  for (auto _ : state) Pike::ctx_encode(ctx, bytes.data(), kCipherBytes);
}
BENCHMARK(PikeCipher);

void Md5OfCipherBuffer(benchmark::State& state) {
  const std::string bytes(kCipherBytes, 'x');
  unsigned char sum[EVP_MAX_MD_SIZE];
  for (auto _ : state) EVP_Digest(bytes.data(), bytes.size(), sum, nullptr, EVP_md5(), nullptr);
}
BENCHMARK(Md5OfCipherBuffer);

const SpeedTarget kWrite("WriteTable against cjson's encode", "Tables/WriteTable", "Tables/CjsonEncode", 1);
const SpeedTarget kRead("ReadTable, both copies, against cjson's decode", "Tables/ReadTable",
                        "Tables/CjsonDecode", 2);
const SpeedTarget kDecode("LuaJson.decode against cjson's", "Tables/JsonDecode", "Tables/CjsonDecode", 1);
const SpeedTarget kDropped("Growth of the bytes in packets while scripts drop 5,000 of 100 KB, in 64 MiB",
                           "DroppedPackets", "growth");
const SpeedTarget kDroppedWriters(
    "Growth of the heap while scripts drop 2,000 writers and 2,000 forms of 1 MB, in 64 MiB",
    "DroppedWritersAndForms", "growth");
const SpeedTarget kCipher("Pike against OpenSSL's MD5", "PikeCipher", "Md5OfCipherBuffer", 1);
const SpeedTarget kCipherAllocations("Pike allocates nothing", "PikeCipher", "allocations");

}  // namespace
}  // namespace quarn
