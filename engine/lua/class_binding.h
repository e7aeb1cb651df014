#pragma once

#include "engine/lua/lua_runtime.h"

namespace quarn {

inline constexpr const char* kBindingChunkName = "=binding";

/// Makes a global of every described class and enumeration that is not internal.
void BindClasses(LuaRuntime& runtime, lua_State* lua);

/// Pushes a new metatable for the instances of a class.
void PushInstanceMetatable(LuaRuntime& runtime, lua_State* lua, const Type& type);

}  // namespace quarn
