#include "benchmarks/support/speed_target.h"
#include "engine/base/scoped.h"
#include "engine/lua/lua_runtime.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/describe.h"
#include "engine/scene/scene_object.h"

namespace quarn {
namespace {

class Tally : public Component {
 public:
  int Add(int amount) { return total = (total + amount) & 0xFFFF; }

  int total = 0;
};

/// Tells the scripts of each tick, as an event or a callback of the engine does.
class Metronome : public Component {
 public:
  Callback<void(int)> onTick;
};

int HandWrittenAdd(lua_State* lua) {
  int& total = *static_cast<int*>(luaL_checkudata(lua, 1, "HandWritten"));
  total = (total + static_cast<int>(luaL_checkinteger(lua, 2))) & 0xFFFF;
  lua_pushinteger(lua, total);
  return 1;
}

void BindByHand(LuaState& state) {
  state.Runtime().Protect([](lua_State* lua) {
    *static_cast<int*>(lua_newuserdata(lua, sizeof(int))) = 0;
    luaL_newmetatable(lua, "HandWritten");
    lua_pushcfunction(lua, &HandWrittenAdd);
    lua_setfield(lua, -2, "Add");
    lua_pushvalue(lua, -1);
    lua_setfield(lua, -2, "__index");
    lua_setmetatable(lua, -2);
    lua_setglobal(lua, "handWritten");
  });
}

void Lua(benchmark::State& state, const char* object, const char* use) {
  const BenchEngine engine;
  LuaState lua;
  BindByHand(lua);
  lua.SetGlobal("bound", ToValue(SceneObject::New("tally").AddComponent<Tally>()));
  const std::string loop =
      fmt::format("local o, sum = {}, 0 for i = 1, 10000 do sum = sum + o{} end", object, use);
  const auto run = FromValue<Callback<void()>>(lua.Compile(loop, "loop"));
  for (auto _ : state) run();
}

/// Resumes a coroutine both ways, 10,000 times each.
constexpr const char* kCoroutineLoop = R"lua(
  local function idle() while true do coroutine.yield() end end
  local co, wrapped = coroutine.create(idle), coroutine.wrap(idle)
  for i = 1, 10000 do
    coroutine.resume(co)
    wrapped()
  end
)lua";

/// In a state of our own, or in a bare one, which has the library's own functions.
void Coroutines(benchmark::State& state, bool isBare) {
  if (isBare) {
    const std::unique_ptr<lua_State, FreeWith<lua_close>> bare(luaL_newstate());
    luaL_openlibs(bare.get());
    luaL_loadstring(bare.get(), kCoroutineLoop);
    for (auto _ : state) {
      lua_pushvalue(bare.get(), -1);
      lua_call(bare.get(), 0, 0);
    }
    return;
  }
  LuaState lua;
  const auto run = FromValue<Callback<void()>>(lua.Compile(kCoroutineLoop, "loop"));
  for (auto _ : state) run();
}

/// One call from C++ into a script function, with a number, each iteration.
void CallIntoLua(benchmark::State& state) {
  const BenchEngine engine;
  LuaState lua;
  Metronome& metronome = SceneObject::New("metronome").AddComponent<Metronome>();
  lua.SetGlobal("metronome", ToValue(metronome));
  lua.Run("local total = 0 metronome.onTick = function(step) total = total + step end", "listener");
  // Unset, the callback would do nothing, and quickly.
  if (!metronome.onTick) return state.SkipWithError("the script did not set its listener");
  for (auto _ : state) metronome.onTick(1);
}

/// Sets `trace(level)`, which writes the traceback of a coroutine suspended 16,000 frames deep from `level`
/// on, as a script reports a failed coroutine.
constexpr const char* kDeepCoroutine = R"lua(
  local suspended = coroutine.create(function()
    local function down(k) if k > 0 then down(k - 1) else coroutine.yield() end end
    down(16000)
  end)
  coroutine.resume(suspended)
  function trace(level) debug.traceback(suspended, "m", level) end
)lua";

/// Near the top, where the library lists the first frames and then walks to the bottom for the last, or
/// near the bottom; in a bare state, with the library's own `debug.traceback`, or in one of ours.
void Traceback(benchmark::State& state, int level, bool isBare) {
  if (isBare) {
    const std::unique_ptr<lua_State, FreeWith<lua_close>> bare(luaL_newstate());
    luaL_openlibs(bare.get());
    if (luaL_dostring(bare.get(), kDeepCoroutine) != 0)
      return state.SkipWithError(lua_tostring(bare.get(), -1));
    lua_getglobal(bare.get(), "trace");
    for (auto _ : state) {
      lua_pushvalue(bare.get(), -1);
      lua_pushinteger(bare.get(), level);
      lua_call(bare.get(), 1, 0);
    }
    return;
  }
  LuaState lua;
  if (!lua.Run(kDeepCoroutine, "deep")) return state.SkipWithError("the deep coroutine was not made");
  const auto trace = FromValue<Callback<void(int)>>(lua.GetGlobal("trace"));
  for (auto _ : state) trace(level);
}

BENCHMARK(CallIntoLua);

BENCHMARK_CAPTURE(Traceback, Top, 0, false);
BENCHMARK_CAPTURE(Traceback, Bottom, 15995, false);
BENCHMARK_CAPTURE(Traceback, TopInTheLibrary, 0, true);

BENCHMARK_CAPTURE(Coroutines, Bare, true);
BENCHMARK_CAPTURE(Coroutines, Guarded, false);

BENCHMARK_CAPTURE(Lua, HandWrittenCall, "handWritten", ":Add(1)");
BENCHMARK_CAPTURE(Lua, BoundCall, "bound", ":Add(1)");
BENCHMARK_CAPTURE(Lua, BoundRead, "bound", ".total");

const SpeedTarget kCall("A bound method call against a hand-written one", "Lua/BoundCall",
                        "Lua/HandWrittenCall", 2);
const SpeedTarget kRead("A bound field read against a hand-written call", "Lua/BoundRead",
                        "Lua/HandWrittenCall", 2);
// Each resume passes through a check of the C stack's room (see reentry_limit.h).
const SpeedTarget kResume("Resuming a coroutine against the library's own resume", "Coroutines/Guarded",
                          "Coroutines/Bare", 3);
// The library walks the stack from the top for each frame that it writes, and writes some 20 at most.
const SpeedTarget kDeepTraceback("A traceback from near the bottom of a deep stack against one from the top",
                                 "Traceback/Bottom", "Traceback/Top", 1.5);
const SpeedTarget kTraceback("A traceback against the library's own", "Traceback/Top",
                             "Traceback/TopInTheLibrary", 1.2);

}  // namespace

QUARN_DESCRIBE(Metronome, Component) { type.Field("onTick", &Metronome::onTick, ScriptsWrite); }

QUARN_DESCRIBE(Tally, Component) {
  type.Method("Add", &Tally::Add);
  type.Field("total", &Tally::total, Scripts);
}

}  // namespace quarn
