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

/// What the allocator has handed out and not had back, on every thread.
size_t HeapBytesInUse() {
  const struct mallinfo2 heap = mallinfo2();
  return heap.uordblks + heap.hblkhd;
}

size_t (*readBytes)() = nullptr;
size_t peakBytes = 0;

int NoteBytes(lua_State*) {
  peakBytes = std::max(peakBytes, readBytes());
  return 0;
}

/// Runs `script` at each iteration, which calls `noteBytes()` to take a reading of `read`, and counts by how
/// many whole 64 MiB the readings grow at most, into the counter "growth".
void CountGrowth(benchmark::State& state, size_t (*read)(), const char* script) {
  const BenchEngine engine;
  LuaState lua;
  lua.Runtime().Protect([](lua_State* access) {
    lua_pushcfunction(access, &NoteBytes);
    lua_setglobal(access, "noteBytes");
  });
  const auto run = FromValue<Callback<void()>>(lua.Compile(script, "run"));
  readBytes = read;
  const size_t before = read();
  peakBytes = before;
  for (auto _ : state) run();
  constexpr size_t kUnit = size_t{64} << 20;
  state.counters["growth"] = static_cast<double>((peakBytes - before) / kUnit);
}

/// Makes and drops packets of 100 KB, as a script that builds large messages and sends few would, and
/// counts the growth of the bytes that packets hold. Unseen by the collector, they would grow by 640 MiB.
/// (The process's peak memory would not show it reliably: once the allocator keeps freed buffers, a later
/// run reuses them.)
void DroppedPackets(benchmark::State& state) {
  CountGrowth(state, &HeldBytes::Total, R"lua(
    local chunk = string.rep("x", 100000)
    for i = 1, 5000 do
      Packet():WriteBytes(chunk)
      noteBytes()
    end
  )lua");
}
BENCHMARK(DroppedPackets)->Iterations(1);

/// Makes and drops writers and forms of 1 MB, 3.7 GiB in all, and counts the growth of the heap: not of the
/// bytes counted as held, so that a buffer which nothing counts shows too.
void DroppedWritersAndForms(benchmark::State& state) {
  CountGrowth(state, &HeapBytesInUse, R"lua(
    local chunk = string.rep("x", 1000000)
    local bytes = ByteArray(chunk)
    for i = 1, 2000 do
      ByteArrayWriter():WriteBytes(bytes)
      noteBytes()
      WebForm():AddField("a", chunk)
      noteBytes()
    end
  )lua");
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
