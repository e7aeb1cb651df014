#pragma once

#include "engine/lua/lua_runtime.h"

namespace quarn {

/// How deep Lua may re-enter itself through the library functions below; far less than the C stack holds,
/// also with the larger frames of a sanitizer.
inline constexpr int kMaxReentryDepth = 200;

/// LuaJIT does not bound the C stack when Lua re-enters itself through some library functions: a
/// coroutine's resume (`coroutine.resume`, and the function of `coroutine.wrap`), `string.gsub` with a
/// function, and `tostring` with `__tostring`, which it even calls as a tail call, so that a runaway one
/// never ends. This puts counting ones in their place. A nesting deeper than `kMaxReentryDepth` is a
/// script error, "stack overflow", as the recursion of `table.sort` and of `__index` already is.
void LimitReentry(lua_State* lua);

}  // namespace quarn
