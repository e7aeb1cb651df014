#include "engine/lua/lua_state.h"

#include <cstdio>
#include <optional>

#include "engine/base/log.h"
#include "engine/base/strings.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_runtime.h"
#include "engine/lua/reentry_limit.h"
#include "engine/reflect/convert.h"

namespace quarn {
namespace {

std::vector<LuaState*> openStates;

/// Pushes the compiled chunk, or else the text of why it does not compile, and says which.
bool TryLoadChunk(lua_State* lua, std::string_view code, const std::string& chunkName) {
  return luaL_loadbuffer(lua, code.data(), code.size(), ("@" + chunkName).c_str()) == 0;
}

/// Pushes the compiled chunk.
void LoadChunk(lua_State* lua, std::string_view code, const std::string& chunkName) {
  if (!TryLoadChunk(lua, code, chunkName)) throw Error("{}", lua_tostring(lua, -1));
}

std::string ReadModule(const std::string& module) {
  if (!LuaState::loader) throw Error("no loader is set");
  return LuaState::loader(module);
}

/// The entry of `package.loaders`: gives the module's chunk, or a text that says why there is none.
int SearchModule(LuaRuntime&, lua_State* lua) {
  const std::string module = luaL_checkstring(lua, 1);
  std::string code;
  try {
    code = ReadModule(module);
  } catch (const std::exception& error) {
    lua_pushfstring(lua, "\n\t%s", error.what());
    return 1;
  }
  LoadChunk(lua, code, module);
  return 1;
}

int Print(LuaRuntime& runtime, lua_State* lua) {
  // It calls `tostring`, which a script may replace.
  if (!runtime.Reentry().Enter()) throw Error("{}", kStackOverflow);
  std::string line;
  for (int i = 1, count = lua_gettop(lua); i <= count; ++i) {
    lua_getglobal(lua, "tostring");
    lua_pushvalue(lua, i);
    lua_call(lua, 1, 1);
    if (!lua_isstring(lua, -1)) throw Error("'tostring' must return a string to 'print'");
    if (i > 1) line += '\t';
    line += StringAt(lua, -1);
    lua_pop(lua, 1);
  }
  fmt::print("{}\n", line);
  std::fflush(stdout);
  LuaState::printHook(line);
  return 0;
}

int IsAlive(LuaRuntime&, lua_State* lua) {
  const Value* boxed = BoxedAt(lua, 1);
  lua_pushboolean(lua, boxed ? boxed->Instance() != nullptr : !lua_isnoneornil(lua, 1));
  return 1;
}

void InstallGlobals(LuaRuntime& runtime, lua_State* lua) {
  runtime.PushFunction<Print>(lua);
  lua_setglobal(lua, "print");
  runtime.PushFunction<IsAlive>(lua);
  lua_setglobal(lua, "IsAlive");
  LimitReentry(runtime, lua);
  lua_getglobal(lua, "debug");
  lua_pushcfunction(lua, &LuaRuntime::Traceback);
  lua_setfield(lua, -2, "traceback");
  lua_pop(lua, 1);

  // After package.preload comes our loader and nothing else: modules are never looked for on the disk.
  lua_getglobal(lua, "package");
  lua_getfield(lua, -1, "loaders");
  runtime.PushFunction<SearchModule>(lua);
  lua_rawseti(lua, -2, 2);
  for (int i = static_cast<int>(lua_objlen(lua, -1)); i > 2; --i) {
    lua_pushnil(lua);
    lua_rawseti(lua, -2, i);
  }
}

}  // namespace

LuaState::LuaState() : runtime(std::make_shared<LuaRuntime>()) {
  runtime->Protect([&](lua_State* lua) {
    luaL_openlibs(lua);
    InstallGlobals(*runtime, lua);
    BindClasses(*runtime, lua);
  });
  openStates.push_back(this);
}

LuaState::~LuaState() {
  std::erase(openStates, this);
  runtime->MarkClosed();
}

LuaState& LuaState::Main() {
  if (!HasMain()) throw Error("the scripts are not running");
  return *openStates.back();
}

bool LuaState::HasMain() { return !openStates.empty(); }

bool LuaState::Run(std::string_view code, const std::string& chunkName) {
  const bool isNested = runtime->IsInCall();
  bool hasFinished = false;
  std::optional<std::string> whyNotCompiled;
  Guarded([&] {
    try {
      // Loading steps the collector, whose finalisers may raise: that is an error while it runs.
      runtime->Protect([&](lua_State* lua) {
        if (!TryLoadChunk(lua, code, chunkName)) {
          whyNotCompiled = lua_tostring(lua, -1);
          return;
        }
        lua_call(lua, 0, 0);
        hasFinished = true;
      });
    } catch (const ScriptError& error) {
      // It ends here, so it never reaches the outermost call, which would have told the hook.
      if (isNested) errorHook(error.what());
      throw;
    }
  });
  if (whyNotCompiled) throw Error("{}", *whyNotCompiled);
  return hasFinished;
}

bool LuaState::RunModule(const std::string& module) { return Run(ReadModule(module), module); }

Value LuaState::Compile(std::string_view code, const std::string& chunkName) {
  // Loading steps the collector.
  return runtime->Protect([&](lua_State* lua) {
    LoadChunk(lua, code, chunkName);
    return runtime->Read(lua, -1, Converter<Value>::kShape);
  });
}

size_t LuaState::HeapBytes() const {
  return runtime->Protect([](lua_State* lua) {
    return static_cast<size_t>(lua_gc(lua, LUA_GCCOUNT, 0)) * 1024 + lua_gc(lua, LUA_GCCOUNTB, 0);
  });
}

Value LuaState::GetGlobal(std::string_view path) {
  return runtime->Protect([&](lua_State* lua) {
    lua_pushvalue(lua, LUA_GLOBALSINDEX);
    // Raw reads: a path names tables, not what their metamethods make up.
    for (std::string_view part : Split(path, '.')) {
      if (!lua_istable(lua, -1)) return Value();
      lua_pushlstring(lua, part.data(), part.size());
      lua_rawget(lua, -2);
      lua_remove(lua, -2);
    }
    return runtime->Read(lua, -1, Converter<Value>::kShape);
  });
}

void LuaState::SetGlobal(const std::string& name, const Value& value) {
  runtime->Protect([&](lua_State* lua) {
    lua_pushlstring(lua, name.data(), name.size());
    runtime->Push(lua, value);
    lua_rawset(lua, LUA_GLOBALSINDEX);
  });
}

}  // namespace quarn
