#pragma once

#include "engine/lua/lua_runtime.h"

namespace quarn {

/// LuaJIT does not bound the C stack when Lua re-enters itself from C, and a coroutine's Lua stack is fresh,
/// so the bound of that does not help either: a runaway nesting crashes the process. The library re-enters
/// through a coroutine's resume (`coroutine.resume`, and the function of `coroutine.wrap`), the replacement
/// of `string.gsub`, the `__tostring` that `string.format` calls, the comparator or `__lt` of `table.sort`,
/// the reader of `load`, the loaders and modules of `require`, the chunk of `dofile`, and the options of
/// `module`. This puts guarded ones in their place, which check the room left on the C stack and tail-call
/// the library's own, so that its errors, their places, tracebacks and yields stay the library's. Past the
/// bound each is a script error, `kStackOverflow`; `coroutine.resume` answers false and that text, as it does
/// for every failure to resume.
///
/// `tostring` calls `__tostring` as a tail call, so it needs no guard, and a `__tostring` that returns
/// `tostring` of itself loops as any endless tail call does. The finalizers that a collection runs are
/// bounded by the Lua stack alone, which keeps them within the room left below the bound on a main thread's
/// stack. The `debug` library can still reach the library's own functions, and `ffi` anything.
void LimitReentry(LuaRuntime& runtime, lua_State* lua);

}  // namespace quarn
