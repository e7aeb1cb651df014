#include "engine/lua/traceback.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "engine/lua/lua_runtime.h"

namespace quarn {

void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden) {
  // The library looks each frame up just before it writes it, and so survives a finaliser that changes the
  // coroutine while the text grows. Only its text is read here.
  luaL_traceback(lua, of, message, level);
  if (!hidden) return;
  // How the library writes a C function that has no name in its frame.
  lua_pushfstring(lua, "\n\t[C]: at %p", reinterpret_cast<void*>(hidden));
  const std::string_view text = StringAt(lua, -2);
  const std::string_view line = StringAt(lua, -1);
  // The lines follow the heading; the message before it may hold anything.
  const size_t heading = (message ? std::strlen(message) + 1 : 0) + std::strlen("stack traceback:");
  // The runs of lines between hidden ones are joined as they are found, which takes a few stack slots only.
  size_t run = 0;
  lua_pushliteral(lua, "");
  for (size_t start = heading; start < text.size();) {
    const size_t end = std::min(text.find('\n', start + 1), text.size());
    if (text.substr(start, end - start) == line) {
      lua_pushlstring(lua, text.data() + run, start - run);
      lua_concat(lua, 2);
      run = end;
    }
    start = end;
  }
  lua_pushlstring(lua, text.data() + run, text.size() - run);
  lua_concat(lua, 2);
  lua_replace(lua, -3);
  lua_pop(lua, 1);
}

}  // namespace quarn
