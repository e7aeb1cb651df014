#include "engine/lua/reentry_limit.h"

#include <memory>
#include <vector>

#include "engine/base/error.h"
#include "engine/lua/class_binding.h"

namespace quarn {
namespace {

/// What a level of re-entry counts for at least. Most take a few hundred bytes of the C stack (a resume 80,
/// a chunk of dofile 96, the comparator of table.sort 224, more under AddressSanitizer), so that a runaway
/// through them would go some 90,000 levels deep in the room of the usual stack, each level holding a
/// coroutine, a chunk or a module, and each perhaps reading a file. At this much it ends within some 7,000
/// levels, in a few megabytes; the roads that take more, string.gsub and load's reader, are bounded by the C
/// stack itself.
constexpr size_t kLeastLevel = 1024;

/// The levels of re-entry in progress, by where on the C stack they began, so that each may count for at
/// least kLeastLevel. A guard ends in a tail call, which leaves no sign when it returns: a level that has
/// returned is dropped at the next check from as high up the stack or higher, or when a check is refused,
/// as the error or the refusal makes its way up. Until then it may count for a little too much; the room
/// itself is always the true one.
class Levels {
 public:
  explicit Levels(uintptr_t limit) : limit(limit) {}

  /// Whether there is room for a level from `here`, which then counts as begun.
  bool Enter(uintptr_t here) {
    if (closed) return here > limit;
    while (!levels.empty() && levels.back().start <= here) levels.pop_back();
    size_t extra = 0;
    if (!levels.empty()) {
      const size_t taken = levels.back().start - here;
      extra = levels.back().extra + (taken < kLeastLevel ? kLeastLevel - taken : 0);
    }
    if (here <= limit + extra) {
      levels.clear();
      return false;
    }
    levels.push_back({here, extra});
    return true;
  }

  /// As the state closes, its later finalisers may still call a guard: the levels go, and from then on the
  /// room is the C stack's alone.
  void Close() {
    closed = true;
    std::vector<Level>().swap(levels);
  }

 private:
  struct Level {
    uintptr_t start;
    size_t extra;  ///< What it counts for beyond the C stack above it.
  };

  uintptr_t limit;
  std::vector<Level> levels;
  bool closed = false;
};

/// The registry's key of the state's `Levels`, a full userdata.
const char kLevelsKey = 0;

Levels& LevelsAt(lua_State* lua, int index) { return *static_cast<Levels*>(lua_touserdata(lua, index)); }

int CollectLevels(lua_State* lua) {
  // Emptied and not destructed, because another finaliser may still reach it.
  LevelsAt(lua, 1).Close();
  return 0;
}

uintptr_t Here() { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)); }

/// Answers nothing while the C stack has room for one more level of re-entry, else the text of the error.
/// Its upvalue is the state's `Levels`.
int StackOverflow(lua_State* lua) {
  if (LevelsAt(lua, lua_upvalueindex(1)).Enter(Here())) return 0;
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
)lua";

}  // namespace

void LimitReentry(LuaRuntime& runtime, lua_State* lua) {
  MakeRoom(lua, 8);
  if (luaL_loadbuffer(lua, kGuards.data(), kGuards.size(), kBindingChunkName) != 0) {
    throw Error("{}", lua_tostring(lua, -1));
  }
  new (lua_newuserdata(lua, sizeof(Levels))) Levels(runtime.StackLimit());
  lua_newtable(lua);
  lua_pushcfunction(lua, &CollectLevels);
  lua_setfield(lua, -2, "__gc");
  lua_setmetatable(lua, -2);
  lua_pushlightuserdata(lua, const_cast<char*>(&kLevelsKey));
  lua_pushvalue(lua, -2);
  lua_rawset(lua, LUA_REGISTRYINDEX);
  lua_pushcclosure(lua, &StackOverflow, 1);
  lua_pushvalue(lua, LUA_GLOBALSINDEX);
  for (const char* library : {"coroutine", "string", "table"}) lua_getglobal(lua, library);
  lua_call(lua, 5, 0);
}

bool HasRoomToReenter(lua_State* lua) {
  MakeRoom(lua, 1);
  lua_pushlightuserdata(lua, const_cast<char*>(&kLevelsKey));
  lua_rawget(lua, LUA_REGISTRYINDEX);
  Levels& levels = LevelsAt(lua, -1);
  lua_pop(lua, 1);
  return levels.Enter(Here());
}

}  // namespace quarn
