#include "engine/lua/reentry_limit.h"

#include "engine/base/error.h"
#include "engine/base/scoped.h"
#include "engine/lua/class_binding.h"

namespace quarn {
namespace {

// Resuming is hot, so these are plain C functions, without the binding's frame (LuaRuntime::PushFunction).
// They throw nothing, and reach no C++ code that would need the binding to know the running coroutine.
//
// Each has the depth of its state, a full userdata, as its first upvalue, the library's function as its
// second, and the name of that as its third. The depth is counted down by the unwinding of an error, too.

constexpr int kDepth = 1;
constexpr int kLibraryFunction = 2;
constexpr int kName = 3;
constexpr int kCreate = 4;     ///< Of `coroutine.wrap`: the library's `coroutine.create`.
constexpr int kCoroutine = 4;  ///< Of a function that `coroutine.wrap` gave.

int& EnterLevel(lua_State* lua) {
  int& depth = *static_cast<int*>(lua_touserdata(lua, lua_upvalueindex(kDepth)));
  if (depth == kMaxReentryDepth) {
    luaL_error(lua, "stack overflow (%s is nested more than %d deep)",
               lua_tostring(lua, lua_upvalueindex(kName)), kMaxReentryDepth);
  }
  return ++depth;
}

/// Calls the library's function with the arguments as they are. They are pushed again, above, which is
/// cheaper than moving them up.
int CallCounted(lua_State* lua) {
  int& depth = EnterLevel(lua);
  const ScopeExit leave([&] { --depth; });
  const int arguments = lua_gettop(lua);
  if (!lua_checkstack(lua, arguments + 1)) luaL_error(lua, "the script stack is full");
  lua_pushvalue(lua, lua_upvalueindex(kLibraryFunction));
  for (int i = 1; i <= arguments; ++i) lua_pushvalue(lua, i);
  lua_call(lua, arguments, LUA_MULTRET);
  return lua_gettop(lua) - arguments;
}

/// The library's own finds no place for its error, with a C function as its caller.
int Resume(lua_State* lua) {
  luaL_argcheck(lua, lua_type(lua, 1) == LUA_TTHREAD, 1, "coroutine expected");
  return CallCounted(lua);
}

/// Resumes its coroutine with the library's `coroutine.resume`, and raises its errors as the library's
/// own wrapped function does: a text gets the place of the call in front.
int CallWrapped(lua_State* lua) {
  int& depth = EnterLevel(lua);
  const ScopeExit leave([&] { --depth; });
  lua_pushvalue(lua, lua_upvalueindex(kLibraryFunction));
  lua_pushvalue(lua, lua_upvalueindex(kCoroutine));
  lua_insert(lua, 1);
  lua_insert(lua, 1);
  lua_call(lua, lua_gettop(lua) - 1, LUA_MULTRET);
  if (lua_toboolean(lua, 1)) return lua_gettop(lua) - 1;
  lua_settop(lua, 2);
  if (lua_type(lua, 2) == LUA_TSTRING) {
    luaL_where(lua, 1);
    lua_insert(lua, 2);
    lua_concat(lua, 2);
  }
  return lua_error(lua);
}

/// Its library function is `coroutine.resume`, for the function that it gives.
int Wrap(lua_State* lua) {
  luaL_checktype(lua, 1, LUA_TFUNCTION);
  lua_settop(lua, 1);
  lua_pushvalue(lua, lua_upvalueindex(kDepth));
  lua_pushvalue(lua, lua_upvalueindex(kLibraryFunction));
  lua_pushvalue(lua, lua_upvalueindex(kName));
  lua_pushvalue(lua, lua_upvalueindex(kCreate));
  lua_pushvalue(lua, 1);
  lua_call(lua, 1, 1);
  lua_pushcclosure(lua, &CallWrapped, 4);
  return 1;
}

/// Calls the replacement that is its second upvalue, counted: a function with the captures, or a table with
/// the first of them as the key, which only its metatable's `__index` can make re-enter Lua.
template <bool kIsTable>
int CallReplacement(lua_State* lua) {
  int& depth = *static_cast<int*>(lua_touserdata(lua, lua_upvalueindex(kDepth)));
  ++depth;
  const ScopeExit leave([&] { --depth; });
  if constexpr (kIsTable) {
    lua_settop(lua, 1);
    lua_gettable(lua, lua_upvalueindex(2));
    return 1;
  } else {
    const int arguments = lua_gettop(lua);
    lua_pushvalue(lua, lua_upvalueindex(2));
    lua_insert(lua, 1);
    lua_call(lua, arguments, 1);
    return 1;
  }
}

/// Gives the counted form of the replacement of a `string.gsub`, or raises the error of too deep a nesting
/// with the place of the script that called it. A table that has no metatable is looked up without
/// re-entering, and passes as it is.
int CountReplacement(lua_State* lua) {
  const int depth = *static_cast<int*>(lua_touserdata(lua, lua_upvalueindex(kDepth)));
  if (depth == kMaxReentryDepth) {
    luaL_where(lua, 2);
    lua_pushfstring(lua, "stack overflow (string.gsub is nested more than %d deep)", kMaxReentryDepth);
    lua_concat(lua, 2);
    return lua_error(lua);
  }
  const bool isTable = lua_type(lua, 1) == LUA_TTABLE;
  if (isTable && !lua_getmetatable(lua, 1)) return 1;
  lua_pushvalue(lua, lua_upvalueindex(kDepth));
  lua_pushvalue(lua, 1);
  lua_pushcclosure(lua, isTable ? &CallReplacement<true> : &CallReplacement<false>, 2);
  return 1;
}

/// Takes the library's `string.gsub` and `CountReplacement`. Only a replacement can re-enter Lua, so it is
/// what is counted, and the library's function is called from the script's place, by a tail call, for its
/// errors to name it and that place as its own do.
constexpr std::string_view kGsub = R"lua(
local gsub, counted, type, select = ...
return function(...)
  local text, pattern, replacement = ...
  local kind = type(replacement)
  if kind ~= "function" and kind ~= "table" then return gsub(...) end
  return gsub(text, pattern, counted(replacement), select(4, ...))
end
)lua";

/// Takes the library's `tostring` and the counting one. Values without a metatable need no counting, and
/// stay on the path that the compiler makes fast. The tail calls leave the script as the caller, for the
/// place in an error.
constexpr std::string_view kToString = R"lua(
local plain, counted, getmetatable, select = ...
return function(...)
  if select("#", ...) == 0 then return plain() end
  local value = ...
  if getmetatable(value) == nil then return plain(value) end
  return counted(value)
end
)lua";

void LoadWrapper(lua_State* lua, std::string_view code) {
  if (luaL_loadbuffer(lua, code.data(), code.size(), kBindingChunkName) != 0) {
    throw Error("{}", lua_tostring(lua, -1));
  }
}

/// Replaces the library's function on top of the stack by a counting one.
void PushCounting(lua_State* lua, int depth, const char* name, lua_CFunction function = &CallCounted) {
  lua_pushvalue(lua, depth);
  lua_insert(lua, -2);
  lua_pushstring(lua, name);
  lua_pushcclosure(lua, function, 3);
}

}  // namespace

void LimitReentry(lua_State* lua) {
  MakeRoom(lua, 8);
  *static_cast<int*>(lua_newuserdata(lua, sizeof(int))) = 0;
  const int depth = lua_gettop(lua);

  lua_getglobal(lua, "coroutine");
  lua_getfield(lua, -1, "resume");
  lua_pushvalue(lua, depth);
  lua_pushvalue(lua, -2);
  lua_pushstring(lua, "coroutine.wrap");
  lua_getfield(lua, -5, "create");
  lua_pushcclosure(lua, &Wrap, 4);
  lua_setfield(lua, -3, "wrap");
  PushCounting(lua, depth, "coroutine.resume", &Resume);
  lua_setfield(lua, -2, "resume");
  lua_pop(lua, 1);

  lua_getglobal(lua, "string");
  LoadWrapper(lua, kGsub);
  lua_getfield(lua, -2, "gsub");
  lua_pushvalue(lua, depth);
  lua_pushcclosure(lua, &CountReplacement, 1);
  lua_getglobal(lua, "type");
  lua_getglobal(lua, "select");
  lua_call(lua, 4, 1);
  lua_setfield(lua, -2, "gsub");
  lua_pop(lua, 1);

  LoadWrapper(lua, kToString);
  lua_getglobal(lua, "tostring");
  lua_getglobal(lua, "tostring");
  PushCounting(lua, depth, "tostring");
  lua_getglobal(lua, "getmetatable");
  lua_getglobal(lua, "select");
  lua_call(lua, 4, 1);
  lua_setglobal(lua, "tostring");
  lua_pop(lua, 1);
}

}  // namespace quarn
