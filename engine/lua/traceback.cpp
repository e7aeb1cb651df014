#include "engine/lua/traceback.h"

#include <algorithm>
#include <string_view>

namespace quarn {
namespace {

/// The library lists the frames above this level first, then the last frames, with "..." between them
/// where it leaves out more than one.
constexpr int kFirstLevels = 12;
constexpr int kLastFrames = 10;

bool IsHidden(lua_State* of, lua_Debug& frame, lua_CFunction hidden) {
  if (!hidden) return false;
  lua_getinfo(of, "f", &frame);
  const bool isHidden = lua_tocfunction(of, -1) == hidden;
  lua_pop(of, 1);
  return isHidden;
}

/// Adds the line of the frame at `level`, as the library writes it, to the text on top of the stack.
void AppendFrameLine(lua_State* lua, lua_State* of, int level) {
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
    if (text.substr(start, end - start) == "\n\t...") {
      // It is deep in a deep stack, where the library lists no frame from there: the line of a plain C
      // function, which it would differ from only for a built-in one.
      lua_pop(lua, 1);
      lua_getinfo(of, "f", &frame);
      const lua_CFunction function = lua_tocfunction(of, -1);
      const void* address = function ? reinterpret_cast<const void*>(function) : lua_topointer(of, -1);
      lua_pop(of, 1);
      lua_pushfstring(lua, "\n\t[C]: at %p", address);
    } else {
      lua_pushlstring(lua, text.data() + start, end - start);
      lua_remove(lua, -2);
    }
  } else {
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
  lua_concat(lua, 2);
}

/// The number of frames of `of`, found by a search, since each look at a frame walks the stack down to it.
int CountFrames(lua_State* of) {
  lua_Debug frame;
  if (!lua_getstack(of, 0, &frame)) return 0;
  int present = 0;
  int absent = 1;
  while (lua_getstack(of, absent, &frame)) {
    present = absent;
    absent *= 2;
  }
  while (absent - present > 1) {
    const int middle = present + (absent - present) / 2;
    (lua_getstack(of, middle, &frame) ? present : absent) = middle;
  }
  return present + 1;
}

}  // namespace

void PushTraceback(lua_State* lua, lua_State* of, const char* message, int level, lua_CFunction hidden) {
  if (message) {
    lua_pushfstring(lua, "%s\nstack traceback:", message);
  } else {
    lua_pushliteral(lua, "stack traceback:");
  }
  // Each look at a frame walks the stack down to it, so a deep stack is read at its two ends only: from the
  // top until more frames are found than are listed whole, and then the last ones from the bottom up. The
  // levels are those of the frames that are not hidden.
  const int frames = CountFrames(of);
  if (level < 0 || level >= frames) return;
  const int listedFirst = std::max(0, kFirstLevels - level);
  const int listedWhole = listedFirst + kLastFrames + 1;
  lua_Debug frame;
  int shown[kFirstLevels + kLastFrames + 2];
  int count = 0;
  for (int at = 0, above = 0; count <= listedWhole && lua_getstack(of, at, &frame); ++at) {
    if (IsHidden(of, frame, hidden)) continue;
    if (above < level) {
      ++above;
    } else {
      shown[count++] = at;
    }
  }
  if (count <= listedWhole) {
    for (int i = 0; i < count; ++i) AppendFrameLine(lua, of, shown[i]);
    return;
  }
  for (int i = 0; i < listedFirst; ++i) AppendFrameLine(lua, of, shown[i]);
  lua_pushliteral(lua, "\n\t...");
  lua_concat(lua, 2);
  int last[kLastFrames];
  for (int at = frames - 1, found = 0; found < kLastFrames; --at) {
    lua_getstack(of, at, &frame);
    if (!IsHidden(of, frame, hidden)) last[kLastFrames - 1 - found++] = at;
  }
  for (const int at : last) AppendFrameLine(lua, of, at);
}

}  // namespace quarn
