#include "engine/lua/traceback.h"

#include <gmock/gmock.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/lua/lua_runtime.h"

namespace quarn {
namespace {

using testing::HasSubstr;
using testing::Not;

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

/// A bare state of the library's own, with `both(message)` and `hidden(f, ...)`; `both` hides the frames of
/// `hidden` when `hides` is true, and none otherwise.
std::unique_ptr<lua_State, void (*)(lua_State*)> NewState(bool hides) {
  std::unique_ptr<lua_State, void (*)(lua_State*)> lua(luaL_newstate(), &lua_close);
  luaL_openlibs(lua.get());
  lua_pushcfunction(lua.get(), &CallOn);
  lua_setglobal(lua.get(), "hidden");
  if (hides) {
    lua_pushcfunction(lua.get(), &CallOn);
  } else {
    lua_pushnil(lua.get());
  }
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
        compare("a message", level)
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
    return differs or checked >= 41 * (9 * 16 + 8) and "all alike" or "checked " .. checked)lua"),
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
    for i, call in ipairs(calls) do
      local library, ours = {call(debug.traceback)}, {call(ours)}
      if #library ~= #ours or library[1] ~= ours[1] or tostring(library[2]) ~= tostring(ours[2]) then
        return "call " .. i .. ":\n" .. tostring(library[1]) .. "\n" .. tostring(ours[1])
      end
    end
    return "all alike")lua"),
            "all alike");
}

TEST(TracebackTest, HiddenFramesAreLeftOutAndNotCounted) {
  const auto lua = NewState(true);
  // Each level passes through a hidden frame, and then a built-in function that has no name there.
  RunScript(lua.get(), R"lua(
    function dive(depth, level)
      if depth == 0 then library, ours = both("deep", level) return end
      return (hidden(pcall, dive, depth - 1, level))
    end)lua");
  // Shallow, the library's own less those lines is the answer.
  const std::string shallow = RunScript(lua.get(), "dive(5) return ours");
  const std::string library = RunScript(lua.get(), "return library");
  ASSERT_THAT(library, HasSubstr("\n\t[C]: in function 'hidden'\n"));
  std::string expected;
  for (size_t start = 0; start < library.size();) {
    const size_t end = std::min(library.find('\n', start + 1), library.size());
    const std::string line = library.substr(start, end - start);
    if (line.find("[C]: in function 'hidden'") == std::string::npos) expected += line;
    start = end;
  }
  EXPECT_EQ(shallow, expected);

  // A level counts the frames that are shown only: the fourth is below the first hidden one.
  std::string fromTheFourth = shallow;
  const size_t first = fromTheFourth.find("\n\t");
  size_t fourth = first;
  for (int i = 0; i < 3; ++i) fourth = fromTheFourth.find("\n\t", fourth + 1);
  fromTheFourth.erase(first, fourth - first);
  EXPECT_EQ(RunScript(lua.get(), "dive(5, 4) return ours"), fromTheFourth);

  // Deep, the cut comes after the first 11 shown frames and before the last 10, as the library's does, and
  // a frame below the library's first 12 levels still has a line of its own.
  const std::string deep = RunScript(lua.get(), "dive(40) return ours");
  EXPECT_THAT(deep, Not(HasSubstr("'hidden'")));
  EXPECT_EQ(std::ranges::count(deep, '\n'), 1 + 11 + 1 + 10);
  size_t cuts = 0;
  for (size_t at = deep.find("\n\t..."); at != std::string::npos; at = deep.find("\n\t...", at + 1)) ++cuts;
  EXPECT_EQ(cuts, 1u) << deep;
  EXPECT_THAT(deep, HasSubstr("stack traceback:\n\tshapes:3: in function <shapes:2>\n\t[builtin#"));
  EXPECT_THAT(deep, HasSubstr("\n\t...\n\tshapes:4: in function <shapes:2>\n"));
  EXPECT_THAT(deep, HasSubstr("in function 'dive'\n\tshapes:1: in main chunk"));
}

}  // namespace
}  // namespace quarn
