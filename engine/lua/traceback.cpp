#include "engine/lua/traceback.h"

#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "engine/lua/lua_runtime.h"

namespace quarn {
namespace {

/// The text less its lines that read `line`, or nothing when it has none.
std::optional<std::string> Without(std::string_view text, std::string_view line) {
  if (text.find(line) == std::string_view::npos) return std::nullopt;
  std::string kept;
  kept.reserve(text.size());
  for (size_t start = 0; start < text.size();) {
    const size_t end = std::min(text.find('\n', start + 1), text.size());
    if (text.substr(start, end - start) != line) kept.append(text.substr(start, end - start));
    start = end;
  }
  return kept;
}

}  // namespace

void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden) {
  // The message is copied before anything is allocated in Lua, since each allocation may run a finaliser,
  // and one may let the message go. It ends where the library's does, at the first zero byte.
  if (message) {
    const std::string head = std::string(message) + '\n';
    lua_pushlstring(lua, head.data(), head.size());
  }
  // The library looks each frame up just before it writes it, and so survives a finaliser that changes the
  // coroutine while the text grows.
  luaL_traceback(lua, of, nullptr, level);
  if (hidden) {
    // How the library writes a C function that has no name in its frame.
    lua_pushfstring(lua, "\n\t[C]: at %p", reinterpret_cast<void*>(hidden));
    // A finaliser may have put anything in these two slots, even through the debug library, and nothing may
    // be allocated in Lua while their text is read.
    std::optional<std::string> kept;
    if (lua_type(lua, -2) == LUA_TSTRING && lua_type(lua, -1) == LUA_TSTRING) {
      kept = Without(StringAt(lua, -2), StringAt(lua, -1));
    }
    lua_pop(lua, kept ? 2 : 1);
    if (kept) lua_pushlstring(lua, kept->data(), kept->size());
  }
  if (message) lua_concat(lua, 2);
}

}  // namespace quarn
