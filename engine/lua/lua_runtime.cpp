#include "engine/lua/lua_runtime.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/lua/class_binding.h"
#include "engine/lua/lua_state.h"
#include "engine/lua/traceback.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/convert.h"
#include "engine/reflect/held_bytes.h"

namespace quarn {
namespace {

/// Stack slots that any one step of ours may need.
constexpr int kStackRoom = 16;

/// A table with more holes than this is not taken for a list.
constexpr size_t kMaxListHoles = 1024;

struct ProtectedWork {
  void (*run)(void* work, lua_State* lua);
  void* work;
  std::exception_ptr error;
};

/// The userdata that carries a value. The tag tells it from the userdata of other libraries.
struct Box {
  static constexpr uint64_t kTag = 0x5155'4152'4e42'4f58;

  uint64_t tag = kTag;
  Value value;
};

int CollectBox(lua_State* lua) {
  // Emptied and not destructed, because another finaliser may still reach it.
  if (const Value* value = BoxedAt(lua, 1)) *const_cast<Value*>(value) = Value();
  return 0;
}

/// What `LuaRuntime::Protect` calls, with its work as a light userdata. An error of C++ is kept for after the
/// protected call, because one that crossed Lua's frames would reach the caller as a bare "C++ exception".
int RunWorkProtected(lua_State* lua) {
  auto& work = *static_cast<ProtectedWork*>(lua_touserdata(lua, 1));
  lua_settop(lua, 0);
  try {
    work.run(work.work, lua);
  } catch (const std::exception&) {
    work.error = std::current_exception();
  }
  return 0;
}

int AddTraceback(lua_State* lua) {
  if (!lua_isstring(lua, 1) && !(luaL_callmeta(lua, 1, "__tostring") && lua_isstring(lua, -1))) {
    lua_pushfstring(lua, "(the error is a %s value)", luaL_typename(lua, 1));
  }
  // One that has passed through C++ has its traceback already.
  if (StringAt(lua, -1).find("\nstack traceback:") == std::string_view::npos) {
    PushTraceback(lua, lua, lua_tostring(lua, -1), 1, &RunWorkProtected);
  }
  return 1;
}

/// A traceback's level, read as the library's `debug.traceback` reads it: a number, or a string that reads as
/// one, taken as a 32-bit integer. Out of that range it is the least integer, and so is NaN, as the library's
/// conversion gives them on x86-64: no frame is listed.
int TracebackLevel(lua_State* lua, int index, int fallback) {
  if (lua_isnoneornil(lua, index)) return fallback;
  const lua_Number level = luaL_checknumber(lua, index);
  constexpr lua_Number kBelow = std::numeric_limits<int32_t>::min() - 1.0;
  constexpr lua_Number kAbove = std::numeric_limits<int32_t>::max() + 1.0;
  return level > kBelow && level < kAbove ? static_cast<int32_t>(level) : std::numeric_limits<int32_t>::min();
}

/// The text of the error on top of the stack, without converting it in place, which would allocate.
std::string ErrorText(lua_State* lua) {
  if (lua_type(lua, -1) == LUA_TSTRING) return std::string(StringAt(lua, -1));
  return fmt::format("(the error is a {} value)", luaL_typename(lua, -1));
}

int NewRegistryTable(lua_State* lua, const char* weakness) {
  lua_newtable(lua);
  lua_newtable(lua);
  lua_pushstring(lua, weakness);
  lua_setfield(lua, -2, "__mode");
  lua_setmetatable(lua, -2);
  return luaL_ref(lua, LUA_REGISTRYINDEX);
}

lua_State* NewState() {
  lua_State* lua = luaL_newstate();
  if (!lua) throw Error("cannot create a Lua state");
  return lua;
}

class LuaValue final : public ScriptValue {
 public:
  LuaValue(LuaRuntime& owner, lua_State* lua, int index)
      : runtime(owner.weak_from_this()), isFunction(lua_isfunction(lua, index)) {
    lua_pushvalue(lua, index);
    reference = luaL_ref(lua, LUA_REGISTRYINDEX);
  }

  /// Dropped on another thread, the value simply stays until the state closes.
  ~LuaValue() override {
    if (std::this_thread::get_id() != thread) return;
    if (const auto owner = Owner()) owner->DropReference(reference);
  }

  bool IsFunction() const override { return isFunction; }

  Value Call(std::span<const Value> arguments, const Shape& result) const override {
    const auto owner = Owner();
    if (!owner) {
      LogError("a script function was not called: its Lua state is closed");
      return {};
    }
    return owner->Protect([&](lua_State* lua) {
      const int count = static_cast<int>(arguments.size());
      MakeRoom(lua, count + kStackRoom);
      PushTo(*owner, lua);
      for (const Value& argument : arguments) owner->Push(lua, argument);
      lua_call(lua, count, 1);
      if (result.kind == Shape::Kind::Nothing || lua_isnil(lua, -1)) return Value();
      return owner->Read(lua, -1, result);
    });
  }

  Value Read(const Shape& shape) const override {
    const auto owner = Owner();
    if (!owner) throw Error("a script value was not read: its Lua state is closed");
    return owner->Protect([&](lua_State* lua) {
      PushTo(*owner, lua);
      return owner->Read(lua, -1, shape);
    });
  }

  /// In any state but its own, the value is nil.
  void PushTo(const LuaRuntime& target, lua_State* lua) const {
    lua_rawgeti(lua, LUA_REGISTRYINDEX, Owner().get() == &target ? reference : LUA_REFNIL);
  }

 private:
  /// Null once the state is closed.
  std::shared_ptr<LuaRuntime> Owner() const {
    if (std::this_thread::get_id() != thread) throw Error("scripts can only be reached from the main thread");
    auto owner = runtime.lock();
    return owner && !owner->IsClosed() ? owner : nullptr;
  }

  std::weak_ptr<LuaRuntime> runtime;
  std::thread::id thread = std::this_thread::get_id();
  bool isFunction;
  int reference;
};

}  // namespace

LuaRuntime::LuaRuntime()
    : main(NewState()),
      running(main),
      stackLimit(ThreadStackLimit()),
      reentryLevels(stackLimit),
      heldBytesLow(HeldBytes::Total() - kHeldBytesStep) {
  if (lua_cpcall(main, &AddRegistryEntries, this) != 0) {
    const std::string text = ErrorText(main);
    lua_close(main);
    throw Error("cannot create a Lua state: {}", text);
  }
}

int LuaRuntime::AddRegistryEntries(lua_State* lua) {
  auto& runtime = *static_cast<LuaRuntime*>(lua_touserdata(lua, 1));
  runtime.boxes = NewRegistryTable(lua, "v");
  runtime.classTables = NewRegistryTable(lua, "");
  lua_pushcfunction(lua, &AddTraceback);
  runtime.errorHandler = luaL_ref(lua, LUA_REGISTRYINDEX);
  lua_pushcfunction(lua, &RunWorkProtected);
  runtime.runWork = luaL_ref(lua, LUA_REGISTRYINDEX);
  // The head of the list of free references, so that dropping one writes only keys that are there already.
  lua_pushinteger(lua, 0);
  lua_rawseti(lua, LUA_REGISTRYINDEX, 0);
  return 0;
}

LuaRuntime::~LuaRuntime() { lua_close(main); }

void LuaRuntime::Push(lua_State* lua, const Value& value) {
  switch (value.GetKind()) {
    case Value::Kind::None:
      return lua_pushnil(lua);
    case Value::Kind::Bool:
      return lua_pushboolean(lua, value.AsBool());
    case Value::Kind::Number:
      return PushNumber(lua, value.AsNumber());
    case Value::Kind::String:
      return lua_pushlstring(lua, value.AsString().data(), value.AsString().size());
    case Value::Kind::List:
      CheckStackRoom();
      MakeRoom(lua, kStackRoom);
      lua_createtable(lua, static_cast<int>(value.AsList().size()), 0);
      for (int position = 0; const Value& item : value.AsList()) {
        Push(lua, item);
        lua_rawseti(lua, -2, ++position);
      }
      return;
    case Value::Kind::Map:
      CheckStackRoom();
      MakeRoom(lua, kStackRoom);
      lua_createtable(lua, 0, static_cast<int>(value.AsMap().size()));
      for (const auto& [name, member] : value.AsMap()) {
        lua_pushlstring(lua, name.data(), name.size());
        Push(lua, member);
        lua_rawset(lua, -3);
      }
      return;
    case Value::Kind::Object:
    case Value::Kind::Shared:
      return value.Instance() ? PushWithIdentity(lua, value) : lua_pushnil(lua);
    case Value::Kind::Record:
      return PushBox(lua, value);
    case Value::Kind::Class:
      lua_rawgeti(lua, LUA_REGISTRYINDEX, classTables);
      lua_pushlightuserdata(lua, const_cast<Type*>(&value.AsClass()));
      lua_rawget(lua, -2);
      return lua_remove(lua, -2);
    case Value::Kind::Script:
      return static_cast<const LuaValue&>(value.AsScript()).PushTo(*this, lua);
  }
}

void LuaRuntime::PushBox(lua_State* lua, const Value& value) {
  MakeRoom(lua, kStackRoom);
  if (value.OwnsMemory() && !isFollowingHeldBytes && HeldBytes::Total() - heldBytesLow > 2 * kHeldBytesStep) {
    FollowHeldBytes(lua);
  }
  auto metatable = metatables.find(value.GetType());
  if (metatable == metatables.end()) {
    PushInstanceMetatable(*this, lua, *value.GetType());
    // Finalisers are slow, so vectors and objects, which own nothing, go without.
    if (value.OwnsMemory()) {
      lua_pushcfunction(lua, &CollectBox);
      lua_setfield(lua, -2, "__gc");
    }
    metatable = metatables.emplace(value.GetType(), luaL_ref(lua, LUA_REGISTRYINDEX)).first;
  }
  const int reference = metatable->second;
  new (lua_newuserdata(lua, sizeof(Box))) Box{.value = value};
  lua_rawgeti(lua, LUA_REGISTRYINDEX, reference);
  lua_setmetatable(lua, -2);
}

void LuaRuntime::PushWithIdentity(lua_State* lua, const Value& value) {
  lua_rawgeti(lua, LUA_REGISTRYINDEX, boxes);
  lua_pushlightuserdata(lua, value.Instance());
  lua_rawget(lua, -2);
  // A box found under this address may be that of an earlier object, which no longer resolves to it.
  const Value* known = BoxedAt(lua, -1);
  if (!known || known->Instance() != value.Instance()) {
    lua_pop(lua, 1);
    PushBox(lua, value);
    lua_pushlightuserdata(lua, value.Instance());
    lua_pushvalue(lua, -2);
    lua_rawset(lua, -4);
  }
  lua_remove(lua, -2);
}

bool LuaRuntime::TryRead(lua_State* lua, int index, const Shape& shape, Match match, Value& value) {
  if (shape.kind == Shape::Kind::Rest) {
    Value::List rest;
    for (int i = index; i <= lua_gettop(lua); ++i) rest.push_back(ReadAny(lua, i));
    value = std::move(rest);
    return true;
  }
  const int luaType = lua_type(lua, index);
  if (luaType == LUA_TNIL || luaType == LUA_TNONE) {
    value = Value();
    return shape.optional;
  }
  const auto readIf = [&](bool matches) {
    if (matches) value = ReadAny(lua, index);
    return matches;
  };
  switch (shape.kind) {
    case Shape::Kind::Nothing:
    case Shape::Kind::Any:
      return readIf(true);
    case Shape::Kind::Bool:
      return readIf(luaType == LUA_TBOOLEAN);
    case Shape::Kind::Integer:
    case Shape::Kind::Number:
    case Shape::Kind::Enum: {
      if (luaType != LUA_TNUMBER) return false;
      // Built in place: copying a value that has only just been written stalls the processor.
      const double number = lua_tonumber(lua, index);
      std::destroy_at(&value);
      std::construct_at(&value, number);
      return true;
    }
    case Shape::Kind::String:
      return readIf(luaType == LUA_TSTRING);
    case Shape::Kind::Function:
      return readIf(luaType == LUA_TFUNCTION);
    case Shape::Kind::Class:
      return readIf(luaType == LUA_TTABLE) && value.Is(Value::Kind::Class);
    case Shape::Kind::List:
      return luaType == LUA_TTABLE && TryReadList(lua, index, *shape.element, match, value);
    case Shape::Kind::Map:
      return luaType == LUA_TTABLE && TryReadMap(lua, index, *shape.element, match, value);
    case Shape::Kind::Rest:
      break;
    case Shape::Kind::Instance:
      if (luaType == LUA_TSTRING && match == Match::StringsAsBytes && &shape.type() == &TypeOf<ByteArray>()) {
        value = ToValue(ByteArray(std::string(StringAt(lua, index))));
        return true;
      }
      const Value* boxed = BoxedAt(lua, index);
      return readIf(boxed && boxed->Instance() && boxed->GetType()->IsA(shape.type()));
  }
  return false;
}

Value LuaRuntime::Read(lua_State* lua, int index, const Shape& shape) {
  Value value;
  if (!TryRead(lua, index, shape, Match::StringsAsBytes, value)) {
    throw Error("expected {}, got {}", shape.Name(), Describe(lua, index));
  }
  return value;
}

Value LuaRuntime::ReadAny(lua_State* lua, int index) {
  switch (lua_type(lua, index)) {
    case LUA_TNONE:
    case LUA_TNIL:
      return {};
    case LUA_TBOOLEAN:
      return lua_toboolean(lua, index) != 0;
    case LUA_TNUMBER:
      return lua_tonumber(lua, index);
    case LUA_TSTRING:
      return std::string(StringAt(lua, index));
    case LUA_TTABLE: {
      lua_pushvalue(lua, index);
      lua_rawgeti(lua, LUA_REGISTRYINDEX, classTables);
      lua_insert(lua, -2);
      lua_rawget(lua, -2);
      const auto* type = static_cast<const Type*>(lua_touserdata(lua, -1));
      lua_pop(lua, 2);
      if (type) return Value::OfClass(*type);
      break;
    }
    default:
      if (const Value* boxed = BoxedAt(lua, index)) return *boxed;
  }
  return Value::OfScript(std::make_shared<LuaValue>(*this, lua, index));
}

bool LuaRuntime::TryReadList(lua_State* lua, int index, const Shape& element, Match match, Value& value) {
  MakeRoom(lua, kStackRoom);
  const int top = lua_gettop(lua);
  const ScopeExit restore([&] { lua_settop(lua, top); });
  lua_pushvalue(lua, index);

  // The highest key is the length, where Lua's own would stop at any nil.
  size_t count = 0;
  double length = 0;
  for (lua_pushnil(lua); lua_next(lua, top + 1) != 0; lua_pop(lua, 1), ++count) {
    if (lua_type(lua, -2) != LUA_TNUMBER) return false;
    length = std::max(length, lua_tonumber(lua, -2));
  }
  if (length > static_cast<double>(count + kMaxListHoles)) return false;

  Value::List items(static_cast<size_t>(length));
  for (int position = 0; Value & item : items) {
    lua_rawgeti(lua, top + 1, ++position);
    if (!TryRead(lua, -1, element, match, item)) return false;
    lua_pop(lua, 1);
  }
  value = std::move(items);
  return true;
}

bool LuaRuntime::TryReadMap(lua_State* lua, int index, const Shape& element, Match match, Value& value) {
  MakeRoom(lua, kStackRoom);
  const int top = lua_gettop(lua);
  const ScopeExit restore([&] { lua_settop(lua, top); });
  lua_pushvalue(lua, index);

  Value::Map members;
  for (lua_pushnil(lua); lua_next(lua, top + 1) != 0; lua_pop(lua, 1)) {
    if (lua_type(lua, -2) != LUA_TSTRING) return false;
    if (!TryRead(lua, -1, element, match, members.emplace_back(StringAt(lua, -2), Value()).second))
      return false;
  }
  value = std::move(members);
  return true;
}

std::string LuaRuntime::Describe(lua_State* lua, int index) { return ReadAny(lua, index).Describe(); }

void LuaRuntime::DropReference(int reference) {
  // Not in a protected call, which a full C stack would refuse while an error unwinds. It writes only keys
  // that the registry has already, the reference's own and the head of the list of free ones, so it
  // allocates nothing and cannot raise. Like `Protect`, it stays in the room that is always free.
  if (!isClosed) luaL_unref(running, LUA_REGISTRYINDEX, reference);
}

void LuaRuntime::RunProtected(void (*run)(void* work, lua_State* lua), void* work) {
  if (std::this_thread::get_id() != thread) throw Error("scripts can only be reached from the main thread");
  if (isClosed) throw Error("the Lua state is closed");
  if (!IsStackAbove(stackLimit)) throw Error("{}", kStackOverflow);
  reentryLevels.DropReturned();
  const std::shared_ptr<LuaRuntime> held = shared_from_this();
  lua_State* const lua = running;
  const int top = lua_gettop(lua);

  // Nothing here may raise before the protected call begins. The three values fit in the room that the
  // library keeps free above any C function's stack, and above that of the main coroutine when no script
  // runs, so pushing them never grows the stack; reading the registry allocates nothing.
  lua_rawgeti(lua, LUA_REGISTRYINDEX, errorHandler);
  lua_rawgeti(lua, LUA_REGISTRYINDEX, runWork);
  ProtectedWork protectedWork{.run = run, .work = work, .error = nullptr};
  lua_pushlightuserdata(lua, &protectedWork);
  ++callDepth;
  const int status = lua_pcall(lua, 1, 0, top + 1);
  --callDepth;
  if (status != 0) {
    const std::string text = ErrorText(lua);
    lua_settop(lua, top);
    if (!IsInCall()) LuaState::errorHook(text);
    throw ScriptError("{}", text);
  }
  lua_settop(lua, top);
  if (protectedWork.error) std::rethrow_exception(protectedWork.error);
}

int LuaRuntime::Traceback(lua_State* lua) {
  // As the library's: a thread first or not, then a message and a level.
  const int message = lua_isthread(lua, 1) ? 2 : 1;
  lua_State* const of = message == 2 ? lua_tothread(lua, 1) : lua;
  const char* text = lua_tostring(lua, message);
  if (!text && !lua_isnone(lua, message)) {
    lua_pushvalue(lua, message);
  } else {
    PushTraceback(lua, of, text, TracebackLevel(lua, message + 1, of == lua ? 1 : 0), &RunWorkProtected);
  }
  return 1;
}

void LuaRuntime::RegisterClassTable(lua_State* lua, const Type& type) {
  lua_rawgeti(lua, LUA_REGISTRYINDEX, classTables);
  lua_pushlightuserdata(lua, const_cast<Type*>(&type));
  lua_pushvalue(lua, -3);
  lua_rawset(lua, -3);
  lua_pushvalue(lua, -2);
  lua_pushlightuserdata(lua, const_cast<Type*>(&type));
  lua_rawset(lua, -3);
  lua_pop(lua, 1);
}

void LuaRuntime::PushErrorText(lua_State* lua, const std::exception& error) {
  // A callback's error has its place already, however many calls it passes through.
  if (dynamic_cast<const ScriptError*>(&error)) return lua_pushstring(lua, error.what());

  // The place is the nearest one in a script, which the binding's own lookup functions are not.
  lua_Debug frame;
  int level = 1;
  while (lua_getstack(lua, level, &frame) && lua_getinfo(lua, "Sl", &frame) &&
         (frame.currentline <= 0 || std::string_view(frame.source) == kBindingChunkName)) {
    ++level;
  }
  luaL_where(lua, level);
  lua_pushstring(lua, error.what());
  lua_concat(lua, 2);
}

void LuaRuntime::FollowHeldBytes(lua_State* lua) {
  const size_t held = HeldBytes::Total();
  const size_t was = heldBytesLow + kHeldBytesStep;
  if (held > was) {
    constexpr size_t kKibibyte = 1024;
    const ScopedValue following(isFollowingHeldBytes, true);
    lua_gc(lua, LUA_GCSTEP,
           static_cast<int>(std::min<size_t>((held - was) / kKibibyte, std::numeric_limits<int>::max())));
  }
  // The step may have let some go. What its finalisers made is followed at the next box after it.
  heldBytesLow = std::min(HeldBytes::Total(), held) - kHeldBytesStep;
}

void MakeRoom(lua_State* lua, int slots) {
  if (!lua_checkstack(lua, slots)) throw Error("the script stack is full");
}

const Value* BoxedAt(lua_State* lua, int index) {
  const auto* box = static_cast<const Box*>(lua_touserdata(lua, index));
  return box && lua_objlen(lua, index) == sizeof(Box) && box->tag == Box::kTag ? &box->value : nullptr;
}

}  // namespace quarn
