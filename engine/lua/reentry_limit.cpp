#include "engine/lua/reentry_limit.h"

#include "engine/base/error.h"
#include "engine/lua/class_binding.h"

namespace quarn {
namespace {

/// Answers nothing while the C stack has room for one more level of re-entry, else the text of the error.
/// Its upvalue is the runtime's `ReentryLevels`, as a light userdata.
int StackOverflow(lua_State* lua) {
  if (static_cast<ReentryLevels*>(lua_touserdata(lua, lua_upvalueindex(1)))->Enter()) return 0;
  lua_pushstring(lua, kStackOverflow);
  return 1;
}

/// Takes `StackOverflow`, the global table and the library's tables, and guards the library's functions in
/// them. A guarded one calls the library's by a tail call, which leaves the script as the caller, for the
/// place in an error and a traceback without a frame of ours; and Lua code may yield across it.
constexpr std::string_view kGuards = R"lua(
local overflow, globals, coroutine, string, table = ...
local error, type = error, type

local function guarded(library)
  return function(...)
    local text = overflow()
    if text then error(text, 2) end
    return library(...)
  end
end

local resume = coroutine.resume
coroutine.resume = function(...)
  local text = overflow()
  if text then return false, text end
  return resume(...)
end

local wrap = coroutine.wrap
coroutine.wrap = function(body)
  -- The library's error, from the script's place.
  if type(body) ~= "function" then return wrap(body) end
  return guarded(wrap(body))
end

string.gsub = guarded(string.gsub)
string.format = guarded(string.format)
table.sort = guarded(table.sort)
globals.load = guarded(globals.load)
globals.require = guarded(globals.require)
globals.dofile = guarded(globals.dofile)
globals.module = guarded(globals.module)
globals.collectgarbage = guarded(globals.collectgarbage)
)lua";

}  // namespace

void LimitReentry(LuaRuntime& runtime, lua_State* lua) {
  MakeRoom(lua, 8);
  if (luaL_loadbuffer(lua, kGuards.data(), kGuards.size(), kBindingChunkName) != 0) {
    throw Error("{}", lua_tostring(lua, -1));
  }
  lua_pushlightuserdata(lua, &runtime.Reentry());
  lua_pushcclosure(lua, &StackOverflow, 1);
  lua_pushvalue(lua, LUA_GLOBALSINDEX);
  for (const char* library : {"coroutine", "string", "table"}) lua_getglobal(lua, library);
  lua_call(lua, 5, 0);
}

}  // namespace quarn
