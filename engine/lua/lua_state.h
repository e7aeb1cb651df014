#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/base/error.h"
#include "engine/reflect/callback.h"
#include "engine/reflect/event.h"
#include "engine/reflect/value.h"

namespace quarn {

class LuaRuntime;

/// An error raised while a script ran. Its text ends with the traceback.
class ScriptError : public Error {
 public:
  using Error::Error;
};

/// A Lua state with the standard libraries and every described class. Only the thread that made it may use
/// it. Destroying it closes it: the script functions that C++ still holds refuse to run from then on.
class LuaState {
 public:
  /// Gives `require` and `RunModule` the source of a module, or throws when there is none.
  static inline Callback<std::string(const std::string& module)> loader;

  /// Told of each printed line, besides standard output.
  static inline Event<std::string> printHook;

  /// Told of each script error that no script can catch any more.
  static inline Event<std::string> errorHook;

  LuaState();
  LuaState(const LuaState&) = delete;
  LuaState& operator=(const LuaState&) = delete;
  ~LuaState();

  /// The newest open state, which is the one that the game's scripts run in; an error when there is none.
  static LuaState& Main();
  static bool HasMain();

  /// A chunk that does not compile is an error for the caller. An error while it runs is logged, and makes
  /// this false.
  bool Run(std::string_view code, const std::string& chunkName);

  /// As `Run`; a module that the loader cannot supply is an error for the caller too.
  bool RunModule(const std::string& module);

  /// The chunk as a function, for `FromValue<Callback<...>>`.
  Value Compile(std::string_view code, const std::string& chunkName);

  /// By a dotted path such as "Config.speed"; none when any part is missing.
  Value GetGlobal(std::string_view path);
  void SetGlobal(const std::string& name, const Value& value);

  /// What the scripts' heap holds, garbage included.
  size_t HeapBytes() const;

  /// For code that works on the Lua stack itself (see lua_runtime.h).
  LuaRuntime& Runtime() const { return *runtime; }

 private:
  std::shared_ptr<LuaRuntime> runtime;
};

}  // namespace quarn
