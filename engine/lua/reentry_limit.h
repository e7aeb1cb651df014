#pragma once

#include "engine/lua/lua_runtime.h"

namespace quarn {

/// LuaJIT does not bound the C stack when Lua re-enters itself from C, and a coroutine's Lua stack is fresh,
/// so the bound of that does not help either: a runaway nesting crashes the process. The library re-enters
/// through a coroutine's resume (`coroutine.resume`, and the function of `coroutine.wrap`), the replacement
/// of `string.gsub`, the `__tostring` that `string.format` calls, the comparator or `__lt` of `table.sort`,
/// the reader of `load`, the loaders and modules of `require`, the chunk of `dofile`, the options of
/// `module`, and the finalizers that `collectgarbage` runs, which may call it again. This puts guarded ones
/// in their place, which check the room left on the C stack and tail-call the library's own, so that its
/// errors, their places, tracebacks and yields stay the library's. Past the bound each is a script error,
/// `kStackOverflow`; `coroutine.resume` answers false and that text, as it does for every failure to resume.
///
/// Each level of these counts for at least a kibibyte of the room (`ReentryLevels`), though most take far
/// less of the C stack, so that a runaway ends within some 7,000 levels on the usual 8 MiB stack.
///
/// `tostring` calls `__tostring` as a tail call, so it needs no guard, and a `__tostring` that returns
/// `tostring` of itself loops as any endless tail call does. The library takes no steps of its own collection
/// inside a finalizer, and the engine's step that follows held bytes (`LuaRuntime::FollowHeldBytes`) none
/// inside another, so a finalizer runs inside another through that step once at most, and otherwise only
/// through `collectgarbage`. The `debug` library can still reach the library's own functions, and `ffi`
/// anything.
void LimitReentry(LuaRuntime& runtime, lua_State* lua);

}  // namespace quarn
