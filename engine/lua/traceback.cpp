#include "engine/lua/traceback.h"

#include <algorithm>
#include <string_view>

namespace quarn {
namespace {

/// The library lists a stack of up to this many frames whole, and a deeper one by its first and its last
/// frames, with "..." between them.
constexpr int kListedWhole = 22;
constexpr int kListedFirst = 11;
constexpr int kListedLast = 10;

bool IsHidden(lua_State* of, lua_Debug& frame, lua_CFunction hidden) {
  if (!hidden) return false;
  lua_getinfo(of, "f", &frame);
  const bool isHidden = lua_tocfunction(of, -1) == hidden;
  lua_pop(of, 1);
  return isHidden;
}

/// Pushes the line of the frame at `level`, as the library writes it.
void PushFrameLine(lua_State* lua, lua_State* of, int level) {
  lua_Debug frame;
  lua_getstack(of, level, &frame);
  lua_getinfo(of, "Snl", &frame);
  if (*frame.namewhat == '\0' && *frame.what == 'C') {
    // Only the library tells its built-in functions from other C functions, which it writes apart: the line
    // is the first of its own traceback from there.
    luaL_traceback(lua, of, nullptr, level);
    size_t length = 0;
    const char* bytes = lua_tolstring(lua, -1, &length);
    const std::string_view text(bytes, length);
    const size_t start = text.find('\n');
    const size_t end = std::min(text.find('\n', start + 1), text.size());
    lua_pushlstring(lua, text.data() + start, end - start);
    lua_remove(lua, -2);
    return;
  }
  lua_pushfstring(lua, "\n\t%s:", frame.short_src);
  if (frame.currentline > 0) {
    lua_pushfstring(lua, "%d:", frame.currentline);
    lua_concat(lua, 2);
  }
  if (*frame.namewhat != '\0') {
    lua_pushfstring(lua, " in function '%s'", frame.name);
  } else if (*frame.what == 'm') {
    lua_pushliteral(lua, " in main chunk");
  } else {
    lua_pushfstring(lua, " in function <%s:%d>", frame.short_src, frame.linedefined);
  }
  lua_concat(lua, 2);
}

}  // namespace

void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden) {
  lua_Debug frame;
  int count = 0;
  for (int at = level; lua_getstack(of, at, &frame); ++at) count += IsHidden(of, frame, hidden) ? 0 : 1;
  const bool isCut = count > kListedWhole;

  if (message) {
    lua_pushfstring(lua, "%s\nstack traceback:", message);
  } else {
    lua_pushliteral(lua, "stack traceback:");
  }
  for (int at = level, shown = 0; lua_getstack(of, at, &frame); ++at) {
    if (IsHidden(of, frame, hidden)) continue;
    const int index = shown++;
    if (isCut && index >= kListedFirst && index < count - kListedLast) {
      if (index > kListedFirst) continue;
      lua_pushliteral(lua, "\n\t...");
    } else {
      PushFrameLine(lua, of, at);
    }
    lua_concat(lua, 2);
  }
}

}  // namespace quarn
