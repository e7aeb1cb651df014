#include "engine/lua/traceback.h"

#include <gmock/gmock.h>

#include <memory>
#include <string>

#include "engine/lua/lua_runtime.h"

namespace quarn {
namespace {

/// `both([thread,] message, level)` gives the library's traceback of the thread, by default the one that
/// calls it, and ours, which hides the frames of its upvalue.
int BothTracebacks(lua_State* lua) {
  lua_State* const of = lua_isthread(lua, 1) ? lua_tothread(lua, 1) : lua;
  const int first = of == lua ? 1 : 2;
  const char* message = lua_tostring(lua, first);
  const int level = static_cast<int>(luaL_optinteger(lua, first + 1, 1));
  luaL_traceback(lua, of, message, level);
  PushTraceback(lua, of, message, level, lua_tocfunction(lua, lua_upvalueindex(1)));
  return 2;
}

/// Calls its first argument with the rest: a C frame between two of Lua.
int CallOn(lua_State* lua) {
  lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
  return lua_gettop(lua);
}

/// As `CallOn`, but gives the first result only: a C function of its own, whose frames are not hidden.
int CallOnForOne(lua_State* lua) {
  lua_call(lua, lua_gettop(lua) - 1, 1);
  return 1;
}

/// Never called, so that hiding its frames hides nothing.
int NeverCalled(lua_State*) { return 0; }

/// A bare state of the library's own, with `both(message)`, `hidden(f, ...)` and `shown(f, ...)`; `both`
/// hides the frames of `hidden` when `hides` is true, and otherwise those of a function never called.
std::unique_ptr<lua_State, void (*)(lua_State*)> NewState(bool hides) {
  std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), &lua_close);
  luaL_openlibs(lua.get());
  lua_pushcfunction(lua.get(), &CallOn);
  lua_setglobal(lua.get(), "hidden");
  lua_pushcfunction(lua.get(), &CallOnForOne);
  lua_setglobal(lua.get(), "shown");
  lua_pushcfunction(lua.get(), hides ? &CallOn : &NeverCalled);
  lua_pushcclosure(lua.get(), &BothTracebacks, 1);
  lua_setglobal(lua.get(), "both");
  return lua;
}

std::string RunScript(lua_State* lua, const char* script) {
  if (luaL_loadbuffer(lua, script, std::char_traits<char>::length(script), "@shapes") != 0 ||
      lua_pcall(lua, 0, 1, 0) != 0) {
    return lua_tostring(lua, -1);
  }
  return lua_isstring(lua, -1) ? lua_tostring(lua, -1) : "";
}

TEST(TracebackTest, HidingNothingItIsTheLibrarysOwn) {
  // Stacks of every depth up to well past where the library cuts them, through each kind of frame that it
  // writes in its own way; both answer from inside each. The answer is the first that differs.
  const auto lua = NewState(false);
  EXPECT_EQ(RunScript(lua.get(), R"lua(
    local shapes = {
      function(go) go() end,
      function(go) pcall(go) end,
      function(go) pcall(hidden, go) end,
      function(go) coroutine.wrap(go)() end,
      function(go) ("x"):gsub("x", go) end,
      function(go) local _ = setmetatable({}, {__index = function() go() end}).key end,
      function(go) xpcall(go, print) end,
      function(go) table.sort({2, 1}, function(a, b) go() return a < b end) end,
      function(go) pcall(select, 2, hidden(go)) end,
    }
    local levels = {0, 1, 2, 5, 11, 12, 13, 30}
    local checked, differs = 0, nil
    local function compare(...)
      local library, ours = both(...)
      if library ~= ours then differs = differs or "library:\n" .. library .. "\nours:\n" .. ours end
      checked = checked + 1
    end
    local function dive(depth, shape)
      if depth > 0 then return shapes[(depth + shape) % #shapes + 1](function() dive(depth - 1, shape) end) end
      for _, level in ipairs(levels) do
        for _, message in ipairs({"a message", "", "two\nlines"}) do compare(message, level) end
        compare(nil, level)
      end
    end
    for depth = 0, 40 do
      for shape = 1, #shapes do dive(depth, shape) end
      -- And another coroutine.
      local co = coroutine.create(function()
        local function down(d) if d == 0 then coroutine.yield() else pcall(down, d - 1) end end
        down(depth)
      end)
      coroutine.resume(co)
      for _, level in ipairs(levels) do compare(co, "a message", level) end
    end
    return differs or checked >= 41 * (9 * 32 + 8) and "all alike" or "checked " .. checked)lua"),
            "all alike");
}

TEST(TracebackTest, TheScriptsOwnTakesWhatTheLibrarysTakes) {
  const auto lua = NewState(false);
  lua_pushcfunction(lua.get(), &LuaRuntime::Traceback);
  lua_setglobal(lua.get(), "ours");
  EXPECT_EQ(RunScript(lua.get(), R"lua(
    local co = coroutine.create(function(a) coroutine.yield(a) end)
    coroutine.resume(co, 1)
    local dead = coroutine.create(function() error("ended") end)
    coroutine.resume(dead)
    local table = {}
    local calls = {
      function(traceback) return traceback() end,
      function(traceback) return traceback("message") end,
      function(traceback) return traceback("message", 2) end,
      function(traceback) return traceback("message", 0) end,
      function(traceback) return traceback("message", -1) end,
      function(traceback) return traceback("message", 99) end,
      function(traceback) return traceback(12) end,
      function(traceback) return traceback(nil) end,
      function(traceback) return traceback(table) end,
      function(traceback) return traceback(false, 3) end,
      function(traceback) return traceback(co) end,
      function(traceback) return traceback(co, "message") end,
      function(traceback) return traceback(co, "message", 1) end,
      function(traceback) return traceback(dead, "message") end,
      function(traceback) return traceback(coroutine.running(), "message") end,
      function(traceback) return pcall(traceback, "message", "level") end,
    }
    -- The library reads a level as a 32-bit integer: out of that range it lists no frame.
    local levels = {0 / 0, math.huge, -math.huge, 2 ^ 31 - 1, 2 ^ 31, -2 ^ 31, -2 ^ 31 - 1, 2 ^ 32, 2 ^ 32 + 1,
                    "4294967297", 2 ^ 53, -2 ^ 63, 1.5, 1.99, -0.5, -1.5, "2", " 0x2 ", "1e0"}
    for _, level in ipairs(levels) do
      calls[#calls + 1] = function(traceback) return traceback("message", level) end
      calls[#calls + 1] = function(traceback) return traceback(co, "message", level) end
    end
    for i, call in ipairs(calls) do
      local library, ours = {call(debug.traceback)}, {call(ours)}
      if #library ~= #ours or library[1] ~= ours[1] or tostring(library[2]) ~= tostring(ours[2]) then
        return "call " .. i .. ":\n" .. tostring(library[1]) .. "\n" .. tostring(ours[1])
      end
    end
    return "all alike")lua"),
            "all alike");
}

TEST(TracebackTest, HiddenFramesAreLeftOutAndStillCounted) {
  // Each level passes through frames of `hidden` and of `shown`, which built-in functions call, so that
  // neither has a name there, and through a built-in function that has none either. At every level, ours is
  // the library's own less the lines of the hidden frames, which the library writes as it writes this probe.
  const auto lua = NewState(true);
  EXPECT_EQ(RunScript(lua.get(), R"lua(
    local _, probe = pcall(hidden, both, nil, 1)
    local hiddenLine = probe:match("^stack traceback:(\n\t[^\n]*)")
    local function less(text)
      local heading, lines = text:match("^(deep\nstack traceback:)(.*)$")
      return heading .. lines:gsub("\n\t[^\n]*", function(line) if line == hiddenLine then return "" end end)
    end
    local function dive(depth, level)
      if depth == 0 then library, ours = both("deep", level) return end
      pcall(hidden, pcall, shown, dive, depth - 1, level)
    end
    if not hiddenLine:find("^\n\t%[C%]: at 0x") then return "probed " .. hiddenLine end
    for _, depth in ipairs({1, 3, 40}) do
      for _, level in ipairs({0, 1, 2, 3, 4, 5, 6, 11, 12, 13, 14, 30, 199, 200, 201}) do
        dive(depth, level)
        if ours ~= less(library) then return "library:\n" .. library .. "\nours:\n" .. ours end
      end
      dive(depth, 1)
      local hides = library:find(hiddenLine, 1, true)
      if not (hides and ours:find("[C]: at 0x", 1, true) and ours:find("[builtin#", 1, true)) then
        return "not every kind of frame is there:\n" .. library
      end
    end
    return "all alike")lua"),
            "all alike");
}

}  // namespace
}  // namespace quarn
