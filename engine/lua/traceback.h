#pragma once

#include <lua.hpp>

namespace quarn {

/// Pushes the library's own traceback of the coroutine `of` from `level` on, as `luaL_traceback` writes it,
/// less the lines of the frames of the C function `hidden`, which has no name where it is called. Those
/// frames still count as levels, as they do for `debug.getinfo` and `error`. Null hides nothing. The lines
/// are told by their text alone, so the name of a chunk or a function that holds a copy of one loses that
/// part too.
void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden);

}  // namespace quarn
