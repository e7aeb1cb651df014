#pragma once

#include <lua.hpp>

namespace quarn {

/// Pushes the traceback of the coroutine `of` from `level` on, in the library's words and with its cut of a
/// deep stack, as `luaL_traceback` does; but the frames of the C function `hidden` are left out, as though
/// they were not there, and the levels count the others only. Null hides nothing.
void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden);

}  // namespace quarn
