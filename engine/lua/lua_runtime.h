#pragma once

#include <lua.hpp>

#include <cmath>
#include <cstdint>
#include <exception>
#include <limits>
#include <memory>
#include <optional>
#include <span>
#include <string_view>
#include <thread>
#include <type_traits>
#include <unordered_map>

#include "engine/base/c_stack.h"
#include "engine/base/scoped.h"
#include "engine/lua/reentry_levels.h"
#include "engine/reflect/shape.h"
#include "engine/reflect/value.h"

// The inside of a LuaState. Only code whose job is the Lua stack includes this.

namespace quarn {

/// The virtual machine, and the passage of values to and from its stack. It outlives its `LuaState` until the
/// last call into it has returned, so a script may close the state that it runs in.
class LuaRuntime : public std::enable_shared_from_this<LuaRuntime> {
 public:
  /// Whether a Lua string may stand for a `ByteArray`.
  enum class Match { Exact, StringsAsBytes };

  LuaRuntime();
  LuaRuntime(const LuaRuntime&) = delete;
  ~LuaRuntime();

  /// Runs `work(lua)` on the stack of whichever coroutine is running, inside a protected call, and gives what
  /// it returns; what it pushes is dropped after it. C++ uses the stack only in here, or in a function that
  /// Lua calls, because most of the library's functions can raise: any that allocates may step the
  /// collector, whose finalisers may raise, and memory may run out. Such an error, or that of a script which
  /// `work` calls, is thrown as a `ScriptError` with its traceback, and told to `LuaState::errorHook` when no
  /// script runs further up. Other errors of `work` are thrown as they were, without crossing Lua's frames.
  /// Another thread, a closed state, or a C stack too full for a call into Lua is refused with an error.
  template <class Work>
  auto Protect(Work&& work) -> std::invoke_result_t<Work&, lua_State*> {
    using Result = std::invoke_result_t<Work&, lua_State*>;
    if constexpr (std::is_void_v<Result>) {
      RunProtected(&RunWork<std::remove_reference_t<Work>>, &work);
    } else {
      std::optional<Result> result;
      auto produce = [&](lua_State* lua) { result.emplace(work(lua)); };
      RunProtected(&RunWork<decltype(produce)>, &produce);
      return std::move(*result);
    }
  }

  /// Lets go of a value that `luaL_ref` keeps in the registry, from any depth; it never raises.
  void DropReference(int reference);

  void MarkClosed() { isClosed = true; }
  bool IsClosed() const { return isClosed; }

  /// Whether a script is running further up the call stack.
  bool IsInCall() const { return callDepth > 0; }

  /// The thread's `ThreadStackLimit`. Each road by which Lua re-enters itself from C checks it: the calls
  /// from C++ (`IsStackAbove`), and `print` and the guards of reentry_limit.h through `Reentry`, which
  /// counts each of their levels for a kibibyte at least.
  uintptr_t StackLimit() const { return stackLimit; }
  ReentryLevels& Reentry() { return reentryLevels; }

  // These may raise a Lua error: use them inside `Protect`, or in a function that Lua calls.

  void Push(lua_State* lua, const Value& value);

  /// Converts the value at `index`; false when it is not a `shape`. A rest takes those from `index` to the
  /// top.
  bool TryRead(lua_State* lua, int index, const Shape& shape, Match match, Value& value);

  /// As `TryRead`, but a mismatch is an error. As "any", a table stays in Lua and is held as a script value.
  Value Read(lua_State* lua, int index, const Shape& shape);

  /// What the value at `index` is, for messages.
  std::string Describe(lua_State* lua, int index);

  /// Pushes a C++ function whose exceptions become script errors. Its first upvalue is ours; it takes
  /// `upvalues` more from the stack.
  template <int (*function)(LuaRuntime&, lua_State*)>
  void PushFunction(lua_State* lua, int upvalues = 0) {
    lua_pushlightuserdata(lua, this);
    lua_insert(lua, -1 - upvalues);
    lua_pushcclosure(lua, &Enter<function>, 1 + upvalues);
  }

  /// The scripts' `debug.traceback`, which takes the library's arguments. It leaves out the lines of the
  /// runner that `Protect` calls, as the traceback of an error does: their addresses change from run to run,
  /// and no script wrote them. Its frames still count as levels.
  static int Traceback(lua_State* lua);

  /// Makes the table on top of the stack stand for the class.
  void RegisterClassTable(lua_State* lua, const Type& type);

  /// The registry reference of the function that class_binding.cpp makes member lookups with.
  int lookupFactory = LUA_NOREF;

 private:
  template <int (*function)(LuaRuntime&, lua_State*)>
  static int Enter(lua_State* lua) {
    auto& runtime = *static_cast<LuaRuntime*>(lua_touserdata(lua, lua_upvalueindex(1)));
    try {
      const ScopedValue current(runtime.running, lua);
      return function(runtime, lua);
    } catch (const std::exception& error) {
      PushErrorText(lua, error);
    }
    return lua_error(lua);
  }

  static void PushErrorText(lua_State* lua, const std::exception& error);

  template <class Work>
  static void RunWork(void* work, lua_State* lua) {
    (*static_cast<Work*>(work))(lua);
  }

  void RunProtected(void (*run)(void* work, lua_State* lua), void* work);

  /// Makes the registry's entries of a new state, in a protected call.
  static int AddRegistryEntries(lua_State* lua);

  /// The collector does not see the bytes that byte arrays, writers and other buffers count as held, so it
  /// steps by as much as they have grown by, as though they were its own, each time they leave the window of
  /// a step on either side of where they were. It learns of them as values that own memory are boxed: a
  /// script that makes and drops packets boxes new ones, and a check in every bound call would slow the calls
  /// that make none. Boxing happens only where a Lua error lands in a protected call, so a finaliser that
  /// raises during the step is a script error there. A box that a finaliser makes during the step does not
  /// step again, as the library takes no step of its own inside a finaliser: a finaliser that makes another
  /// like itself, and buffers, would otherwise nest until the C stack ran out.
  void FollowHeldBytes(lua_State* lua);
  static constexpr size_t kHeldBytesStep = size_t{1} << 20;

  void PushBox(lua_State* lua, const Value& value);
  void PushWithIdentity(lua_State* lua, const Value& value);
  Value ReadAny(lua_State* lua, int index);
  bool TryReadList(lua_State* lua, int index, const Shape& element, Match match, Value& value);
  bool TryReadMap(lua_State* lua, int index, const Shape& element, Match match, Value& value);

  lua_State* const main;
  lua_State* running;
  const std::thread::id thread = std::this_thread::get_id();
  const uintptr_t stackLimit;
  ReentryLevels reentryLevels;  ///< Outlives the state, whose last finalisers may still call a guard.
  bool isClosed = false;
  int callDepth = 0;
  size_t heldBytesLow;  ///< A step below where the held bytes were; it wraps around below zero.
  bool isFollowingHeldBytes = false;

  // References into the registry.
  int boxes;         ///< Weak: the one Lua value of each object and shared value.
  int classTables;   ///< From class to table and back.
  int errorHandler;  ///< Adds the traceback.
  int runWork;       ///< The function that `Protect` calls.
  std::unordered_map<const Type*, int> metatables;
};

/// Makes sure that the stack takes `slots` more values; an error when it cannot grow that far.
void MakeRoom(lua_State* lua, int slots);

/// The same, for a walk through nested tables, which holds a table, a key and a value for each level.
inline void MakeRoomForNesting(lua_State* lua, int depth) { MakeRoom(lua, 3 * (depth + 2)); }

/// The value inside the userdata at `index`; null when that is anything else.
const Value* BoxedAt(lua_State* lua, int index);

/// LuaJIT keeps pointers inside NaNs, so a NaN from outside must never be pushed with its own bits.
inline void PushNumber(lua_State* lua, double number) {
  lua_pushnumber(lua, std::isnan(number) ? std::numeric_limits<double>::quiet_NaN() : number);
}

/// The bytes of the string at `index`.
inline std::string_view StringAt(lua_State* lua, int index) {
  size_t length = 0;
  const char* bytes = lua_tolstring(lua, index, &length);
  return {bytes, length};
}

}  // namespace quarn
