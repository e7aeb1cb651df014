/*
 * Builds the Lua tables and metatables through which scripts reach the described C++ types.
 * `BindClasses` stores the lookup factory and makes a table for each class, and
 * `PushInstanceMetatable` makes the metatable for boxed instances; it needs the factory, so
 * `BindClasses` has to run first. Both go through `PushMetatable`, which fills tables of methods,
 * getters and setters with C closures. A key found there goes straight to its closure, and any
 * other ends in `UseOther`, which serves indexing or words the error. Calls meet in
 * `CallOverload`, which reads the arguments, picks an overload and pushes its result.
 */
#include "engine/lua/class_binding.h"

#include <algorithm>
#include <array>

#include "engine/base/error.h"
#include "engine/base/strings.h"
#include "engine/lua/lua_state.h"
#include "engine/reflect/type.h"

namespace quarn {
namespace {

using Match = LuaRuntime::Match;

/// Member lookup is written in Lua, where the compiler can inline it; a C function as `__index` would stop
/// it.
constexpr std::string_view kLookupFactory = R"lua(
local methods, getters, setters, getOther, setOther = ...
return function(self, key)
  local method = methods[key]
  if method then return method end
  local get = getters[key]
  if get then return (get(self)) end
  return (getOther(self, key))
end, function(self, key, value)
  local set = setters[key]
  if set then set(self, value) else setOther(self, key, value) end
end
)lua";

// Cannot be mistaken for a number of results, which is 0 or 1.
constexpr int kMisfit = -1;

struct Metamethod {
  std::string_view symbol;
  const char* name;
};

// The minus sign is taken by subtraction, so negation is looked up under a word.
constexpr Metamethod kMetamethods[] = {
    {"+", "__add"}, {"-", "__sub"}, {"*", "__mul"},      {"/", "__div"},
    {"==", "__eq"}, {"#", "__len"}, {"negate", "__unm"}, {"tostring", "__tostring"}};

// Every bound function has the class as its second upvalue, and most have their member as the third.

const Type& BoundType(lua_State* lua) {
  return *static_cast<const Type*>(lua_touserdata(lua, lua_upvalueindex(2)));
}

const Member& BoundMember(lua_State* lua) {
  return *static_cast<const Member*>(lua_touserdata(lua, lua_upvalueindex(3)));
}

template <int (*function)(LuaRuntime&, lua_State*)>
void PushBound(LuaRuntime& runtime, lua_State* lua, const Type& type, const Member* member = nullptr) {
  // These become upvalues 2 and 3. They are bare addresses, so the type and its members must not
  // move or go away while the closure can still be called.
  lua_pushlightuserdata(lua, const_cast<Type*>(&type));
  lua_pushlightuserdata(lua, const_cast<Member*>(member));
  runtime.PushFunction<function>(lua, 2);
}

/// Runs `work`, putting the class and the member in front of any error.
template <class Work>
int Naming(lua_State* lua, const Member& member, const Work& work) {
  try {
    return work();
  } catch (const ScriptError&) {
    // An error that comes from a script has its place in its text already, so it passes through
    // without another prefix.
    throw;
  } catch (const std::exception& error) {
    throw Error("{}.{}: {}", BoundType(lua).name, member.name, error.what());
  }
}

/// A class may word the error for a destroyed instance itself, as the operator "(destroyed)" without
/// operands.
[[noreturn]] void ThrowWrongSelf(LuaRuntime& runtime, lua_State* lua) {
  const Value* self = BoxedAt(lua, 1);
  const Member* wording = BoundType(lua).FindMember("(destroyed)");
  // Only a box whose instance is gone gets the class's own wording. The operator takes no
  // operands, hence the null arguments.
  if (wording && self && !self->Instance()) throw Error("{}", wording->overloads.front()(nullptr).AsString());
  // Without a box in slot 1, the likely cause is a dot in place of the colon: `thing.Move(5)` puts
  // 5 where the instance should be.
  throw Error("used on {}{}", runtime.Describe(lua, 1), self ? "" : " (call methods with a colon)");
}

void* SelfOf(LuaRuntime& runtime, lua_State* lua, const Member& member) {
  if (member.isStatic) return nullptr;
  const Value* self = BoxedAt(lua, 1);
  void* instance = self ? self->Instance() : nullptr;
  // Checked against the class that declares the member, not the bound one, so an inherited member
  // works on any instance of its owner.
  if (!instance || !self->GetType()->IsA(*member.owner)) ThrowWrongSelf(runtime, lua);
  return instance;
}

int PushResult(LuaRuntime& runtime, lua_State* lua, const Callable& callable, const Value& result) {
  // No result at all, which in Lua differs from returning nil.
  if (callable.result->kind == Shape::Kind::Nothing) return 0;
  runtime.Push(lua, result);
  return 1;
}

[[noreturn]] void ThrowNoOverload(LuaRuntime& runtime, lua_State* lua, const Member& member, int first) {
  std::string expected;
  for (const Callable& overload : member.overloads) {
    expected += (expected.empty() ? "(" : " or (") + JoinShapeNames(overload.parameters) + ")";
  }
  std::string given;
  // Starts at `first`, so the instance or class table in front of the arguments is not listed as
  // one of them.
  for (int i = first; i <= lua_gettop(lua); ++i) given += (i > first ? ", " : "") + runtime.Describe(lua, i);
  throw Error("expected {}, got ({})", expected, given);
}

/// Calls the overload if the arguments from `first` on fit it, and gives the number of results; else
/// `kMisfit`.
template <size_t kRoom>
int TryCall(LuaRuntime& runtime, lua_State* lua, const Callable& overload, void* self, int first,
            Match match) {
  std::array<Value, kRoom> arguments;
  for (size_t i = 0; i < overload.parameters.size(); ++i) {
    // A slot above the top reads as none, which fits an optional parameter; this is how trailing
    // arguments can be left out. The overload runs only after every parameter has been read, so a
    // misfit has no effect on the instance.
    if (!runtime.TryRead(lua, first + static_cast<int>(i), *overload.parameters[i], match, arguments[i]))
      return kMisfit;
  }
  return PushResult(runtime, lua, overload, overload(self, arguments.data()));
}

bool TakesRest(const Callable& overload) {
  return !overload.parameters.empty() && overload.parameters.back()->kind == Shape::Kind::Rest;
}

/// Chooses an overload by the count of the arguments, then by their types. Trailing parameters that accept
/// nil may be left out. An overload that takes the rest is tried after those that take a fixed count.
int CallOverload(LuaRuntime& runtime, lua_State* lua, const Member& member, int first) {
  return Naming(lua, member, [&] {
    // Comes before the count: it throws when an instance member has no instance in slot 1, so the
    // subtraction below cannot wrap around.
    void* self = SelfOf(runtime, lua, member);
    const size_t given = lua_gettop(lua) - first + 1;
    // Passes 0 and 1 want the exact count, and 2 and 3 let arguments be missing; the odd passes
    // also take a string for a byte array. Given one argument, an overload with one parameter is
    // therefore tried before one with a second, optional parameter, wherever they stand in the
    // list.
    for (int pass = 0; pass < 4; ++pass) {
      const bool leavesSomeOut = pass >= 2;
      const Match match = pass % 2 == 0 ? Match::Exact : Match::StringsAsBytes;
      for (const Callable& overload : member.overloads) {
        const size_t wanted = overload.parameters.size();
        // An overload that takes the rest is let through whatever the count, since the rest may be
        // empty or long. If one of its fixed parameters is missing, TryRead turns it down unless
        // that parameter is optional.
        const bool fits =
            leavesSomeOut ? wanted > given || TakesRest(overload) : wanted == given && !TakesRest(overload);
        if (!fits) continue;
        // Most members take few arguments, and should not pay for setting up room for many.
        const int results =
            wanted <= 1   ? TryCall<1>(runtime, lua, overload, self, first, match)
            : wanted <= 3 ? TryCall<3>(runtime, lua, overload, self, first, match)
                          : TryCall<Callable::kMaxParameters>(runtime, lua, overload, self, first, match);
        if (results != kMisfit) return results;
      }
    }
    ThrowNoOverload(runtime, lua, member, first);
  });
}

int CallMethod(LuaRuntime& runtime, lua_State* lua) {
  const Member& member = BoundMember(lua);
  // A call with a colon puts the instance in slot 1, so the arguments start at 2; a static method
  // has nothing in front.
  return CallOverload(runtime, lua, member, member.isStatic ? 1 : 2);
}

int Construct(LuaRuntime& runtime, lua_State* lua) {
  // Only the class's own members are searched, so a constructor is not inherited.
  const std::vector<Member>& members = BoundType(lua).ownMembers;
  const auto constructor = std::ranges::find(members, Member::Kind::Constructor, &Member::kind);
  if (constructor == members.end()) throw Error("{} cannot be constructed", BoundType(lua).name);
  // `__call` passes the class table first: in `Name(3, 4)` the table is in slot 1 and the 3 in
  // slot 2.
  return CallOverload(runtime, lua, *constructor, 2);
}

int CallOperator(LuaRuntime& runtime, lua_State* lua) {
  const Member& member = BoundMember(lua);
  // Lua passes a unary operator a second operand.
  lua_settop(lua, static_cast<int>(member.overloads.front().parameters.size()));
  return CallOverload(runtime, lua, member, 1);
}

int GetField(LuaRuntime& runtime, lua_State* lua) {
  const Member& field = BoundMember(lua);
  return Naming(lua, field,
                [&] { return PushResult(runtime, lua, field.get, field.get(SelfOf(runtime, lua, field))); });
}

int SetField(LuaRuntime& runtime, lua_State* lua) {
  const Member& field = BoundMember(lua);
  return Naming(lua, field, [&] {
    // Taken before the value is read, so a wrong instance is reported ahead of a wrong value.
    void* self = SelfOf(runtime, lua, field);
    const Value value = runtime.Read(lua, 2, *field.set.parameters[0]);
    field.set(self, &value);
    return 0;
  });
}

/// A key that the scripts can not use in this way: an index, or else an error that says why not.
int UseOther(LuaRuntime& runtime, lua_State* lua, std::string_view indexSymbol, std::string_view verb) {
  const Type& type = BoundType(lua);
  // The metatables of classes and of instances both lead here; only an instance is a box.
  const bool isOnClass = !BoxedAt(lua, 1);
  if (const Member* index = type.FindMember(indexSymbol);
      index && !isOnClass && lua_type(lua, 2) == LUA_TNUMBER) {
    // The object and the key are themselves arguments: `list[3] = x` arrives as (list, 3, x), so
    // reading starts at slot 1.
    return CallOverload(runtime, lua, *index, 1);
  }
  const std::string key = lua_isstring(lua, 2) ? std::string(StringAt(lua, 2)) : runtime.Describe(lua, 2);
  const Member* member = type.FindMember(key);
  // A member that scripts may not use is reported just like one that does not exist.
  if (!member || !member->Allows(Scripts)) throw Error("{}.{}: there is no such member", type.name, key);
  if (member->isStatic != isOnClass) {
    throw Error("{}.{}: belongs to {}", type.name, key, member->isStatic ? "the class" : "an instance");
  }
  // What is left exists and is on the right side, but has no entry for this direction, such as a
  // field without the right to be written.
  throw Error("{}.{}: cannot be {}", type.name, key, verb);
}

int GetOther(LuaRuntime& runtime, lua_State* lua) {
  return UseOther(runtime, lua, "[]", "read; it is write-only");
}

int SetOther(LuaRuntime& runtime, lua_State* lua) {
  return UseOther(runtime, lua, "[]=", "written; it is read-only");
}

int ToText(LuaRuntime&, lua_State* lua) {
  const Value* self = BoxedAt(lua, 1);
  std::string text = BoundType(lua).name;
  if (self && self->Is(Value::Kind::Object)) {
    // The id resolves to nothing once the object is gone, and the value then describes itself. A
    // class table has no box, so it gives the class name alone.
    const Object* object = Resolve(self->AsObjectId());
    text = object ? fmt::format("{} ({})", object->Name(), text) : self->Describe();
  }
  lua_pushlstring(lua, text.data(), text.size());
  return 1;
}

/// Pushes a metatable that offers the static members of a class, or those of its instances.
void PushMetatable(LuaRuntime& runtime, lua_State* lua, const Type& type, bool forStatics) {
  lua_newtable(lua);
  const int metatable = lua_gettop(lua);
  // Goes below its five arguments: the three tables made next, then GetOther and SetOther, in the
  // order in which the factory unpacks them.
  lua_rawgeti(lua, LUA_REGISTRYINDEX, runtime.lookupFactory);
  const int methods = metatable + 2;
  const int getters = metatable + 3;
  const int setters = metatable + 4;
  for (int i = 0; i < 3; ++i) lua_newtable(lua);

  for (const Member& member : type.Members()) {
    if (member.isStatic != forStatics) continue;
    if (member.kind == Member::Kind::Method && member.Allows(Scripts)) {
      PushBound<CallMethod>(runtime, lua, type, &member);
      lua_setfield(lua, methods, member.name.c_str());
    }
    if (member.kind == Member::Kind::Field && member.Allows(ScriptsRead)) {
      PushBound<GetField>(runtime, lua, type, &member);
      lua_setfield(lua, getters, member.name.c_str());
    }
    if (member.kind == Member::Kind::Field && member.Allows(ScriptsWrite)) {
      PushBound<SetField>(runtime, lua, type, &member);
      lua_setfield(lua, setters, member.name.c_str());
    }
  }
  PushBound<GetOther>(runtime, lua, type);
  PushBound<SetOther>(runtime, lua, type);
  lua_call(lua, 5, 2);
  // The factory returns the reader first and the writer second, so the writer is on top and is
  // stored first.
  lua_setfield(lua, metatable, "__newindex");
  lua_setfield(lua, metatable, "__index");

  PushBound<ToText>(runtime, lua, type);
  lua_setfield(lua, metatable, "__tostring");
  lua_pushstring(lua, type.name.c_str());
  // With this field set, `getmetatable` gives scripts the class name and `setmetatable` refuses to
  // replace the metatable.
  lua_setfield(lua, metatable, "__metatable");
}

void PushClass(LuaRuntime& runtime, lua_State* lua, const Type& type) {
  lua_newtable(lua);
  for (const Type::Enumerator& enumerator : type.enumerators) {
    // Enumerators are plain fields of the table, so reading one does not go through `__index`.
    lua_pushnumber(lua, static_cast<double>(enumerator.value));
    lua_setfield(lua, -2, enumerator.name.c_str());
  }
  PushMetatable(runtime, lua, type, true);
  PushBound<Construct>(runtime, lua, type);
  lua_setfield(lua, -2, "__call");
  lua_setmetatable(lua, -2);
  // Lets the table be read back as its type when a script passes the class as a value. It leaves
  // the table on the stack, where BindClass expects it.
  runtime.RegisterClassTable(lua, type);
}

/// "Outer.Inner" goes inside the table of "Outer", which sorts before it.
void BindClass(LuaRuntime& runtime, lua_State* lua, const Type& type) {
  const int top = lua_gettop(lua);
  const std::vector<std::string_view> path = Split(type.name, '.');
  lua_pushvalue(lua, LUA_GLOBALSINDEX);
  // For "Outer.Inner" the first round replaces the globals with the table of "Outer" as the
  // container, and the second stores the new table in it. If a name on the way is not a table, the
  // loop ends and nothing is bound.
  for (size_t i = 0; i < path.size() && lua_istable(lua, -1); ++i) {
    lua_pushlstring(lua, path[i].data(), path[i].size());
    if (i + 1 < path.size()) {
      lua_rawget(lua, -2);
    } else {
      PushClass(runtime, lua, type);
      // Raw, because an ordinary write to a class table would go through `__newindex`, which
      // refuses names that are not members.
      lua_rawset(lua, -3);
    }
  }
  lua_settop(lua, top);
}

}  // namespace

void BindClasses(LuaRuntime& runtime, lua_State* lua) {
  // This only compiles the chunk. Each PushMetatable call runs it again with its own tables, so
  // every metatable gets its own pair of lookup functions. Error places skip these functions by
  // the chunk's name.
  luaL_loadbuffer(lua, kLookupFactory.data(), kLookupFactory.size(), kBindingChunkName);
  runtime.lookupFactory = luaL_ref(lua, LUA_REGISTRYINDEX);
  for (const Type* type : Type::All()) {
    if (!type->isInternal) BindClass(runtime, lua, *type);
  }
}

void PushInstanceMetatable(LuaRuntime& runtime, lua_State* lua, const Type& type) {
  PushMetatable(runtime, lua, type, false);
  for (const Metamethod& metamethod : kMetamethods) {
    // Runs after PushMetatable, so a class that describes "tostring" replaces the default ToText.
    // Operators it does not describe stay unset, and Lua raises its usual error for them.
    if (const Member* member = type.FindMember(metamethod.symbol)) {
      PushBound<CallOperator>(runtime, lua, type, member);
      lua_setfield(lua, -2, metamethod.name);
    }
  }
}

}  // namespace quarn
