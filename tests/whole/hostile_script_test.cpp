// Calls every member that scripts can reach with arguments that no sane script would pass. Each call may
// return or raise a script error; a crash, a hang or a sanitizer's report is the failure.

#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/base/files.h"
#include "engine/reflect/describe.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/instantiate.h"
#include "engine/scene/time.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

// The generator starts from a fixed seed, so its picks follow a repeatable sequence: the first
// seed is 48271, which picks entry 16 of the 16 numbers, the NaN. `pack` stores the count so that
// a nil in the list can be picked too. Each round makes four calls, three with fitting arguments
// and the last with wrong ones. Ten members give 60 rounds, thus 240 calls, and 15 yields at which
// the test can run a frame. The name is announced before the call, as a crash would leave no later
// chance.
constexpr std::string_view kHostileCaller = R"lua(
local seed = 1
local function pick(list)
  seed = seed * 48271 % 2147483647
  return list[seed % (list.n or #list) + 1]
end
local function pack(...) return { n = select("#", ...), ... } end

local function destroyed()
  local object = SceneObject("destroyed", RectTransform)
  local transform = object.transform
  SceneObject.DestroyImmediate(object)
  return pick({ object, transform })
end

local numbers = { 0, 1, -1, 2, 3, 0.5, 1e-30, 255, 65536, 2 ^ 31 - 1, -2 ^ 31, 2 ^ 53, 1e300, 1 / 0, -1 / 0, 0 / 0 }
-- No text may lead out of the scratch folder or name a host: none has a slash or is a possible host name.
local texts = { "", "a b", "a\0 b", " \255\237\160\128", " <color=#f><b>{0}%s\226\137\153", ("x "):rep(5000) }
local subject

local function wrong()
  return pick(pack(nil, true, pick(numbers), pick(texts), {}, { {} }, print, destroyed(), Vector2(1, 2), Transform, io.stdout))
end

local function callback()
  return pick({
    function() end,
    function() return wrong() end,
    function() error("from a callback") end,
    function() if IsAlive(subject) then SceneObject.DestroyImmediate(subject.object) end end,
  })
end

-- Something of the right kind, so that the call gets past the binding.
local function fitting(shape)
  if shape.kind == "number" then return pick(numbers) end
  if shape.kind == "boolean" then return pick({ true, false }) end
  if shape.kind == "string" then return pick(texts) end
  if shape.kind == "function" then return callback() end
  if shape.kind == "enumeration" then return pick(shape.values) end
  if shape.kind == "list" then return pick({ {}, { fitting(shape.element) }, { fitting(shape.element), fitting(shape.element) } }) end
  if shape.kind ~= "instance" then return wrong() end
  local value = MakeInstance(shape.name)
  for _, axis in ipairs({ "x", "y", "z", "width", "height", "r", "a" }) do
    pcall(function() value[axis] = pick(numbers) end)
  end
  return value
end

function Abuse(className, members)
  local class = _G
  for part in className:gmatch("[^.]+") do class = class and rawget(class, part) end
  for round = 1, 6 * #members do
    -- Every member in turn, then in a random order, so that calls meet what earlier ones have left.
    local member = members[round] or pick(members)
    if not IsAlive(subject) or round % 16 == 0 then subject = MakeInstance(className) end
    for attempt = 1, 4 do
      local arguments = { n = #member.parameters }
      for i, shape in ipairs(member.parameters) do
        if attempt == 4 then arguments[i] = wrong() else arguments[i] = fitting(shape) end
      end
      local target = member.isStatic and class or subject
      Announce(className .. "." .. member.name)
      pcall(function()
        if member.use == "construct" then subject = class(unpack(arguments, 1, arguments.n))
        elseif member.use == "read" then return tostring(target[member.name])
        elseif member.use == "write" then target[member.name] = arguments[1]
        elseif member.isStatic then target[member.name](unpack(arguments, 1, arguments.n))
        else target[member.name](target, unpack(arguments, 1, arguments.n)) end
      end)
    end
    if round % 4 == 0 then coroutine.yield() end
  end
end
)lua";

// Turns a parameter's type into the table that `fitting` reads on the Lua side. Lists describe
// their element by recursion, so a list of lists of numbers is followed down to the number.
Value DescribeShape(const Shape& shape) {
  using Kind = Shape::Kind;
  if (shape.kind == Kind::Integer || shape.kind == Kind::Number) return Value::Map{{"kind", "number"}};
  if (shape.kind == Kind::Function) return Value::Map{{"kind", "function"}};
  if (shape.kind == Kind::Instance) return Value::Map{{"kind", "instance"}, {"name", shape.Name()}};
  if (shape.kind == Kind::List)
    return Value::Map{{"kind", "list"}, {"element", DescribeShape(*shape.element)}};
  // The remaining kinds go by their own name; `fitting` knows "boolean" and "string", and answers
  // a name it does not know with a wrong value.
  if (shape.kind != Kind::Enum) return Value::Map{{"kind", shape.Name()}};
  Value::List values;
  for (const Type::Enumerator& enumerator : shape.type().enumerators)
    values.push_back(ToValue(enumerator.value));
  return Value::Map{{"kind", "enumeration"}, {"values", values}};
}

/// Each way in which a script can use a member of the class.
Value::List ListUses(const Type& type) {
  Value::List uses;
  for (const Member& member : type.Members()) {
    const auto add = [&](const char* use, const Callable& callable) {
      Value::List parameters;
      for (const Shape* shape : callable.parameters) parameters.push_back(DescribeShape(*shape));
      uses.emplace_back(Value::Map{
          {"name", member.name}, {"use", use}, {"isStatic", member.isStatic}, {"parameters", parameters}});
    };
    // Operators are left out, as the Lua side has no form of call for them.
    if (!member.Allows(Scripts) || member.kind == Member::Kind::Operator) continue;
    if (member.get && member.Allows(ScriptsRead)) add("read", member.get);
    if (member.set && member.Allows(ScriptsWrite)) add("write", member.set);
    for (const Callable& overload : member.overloads) {
      add(member.kind == Member::Kind::Constructor ? "construct" : "call", overload);
    }
  }
  return uses;
}

std::vector<const Type*> ReachableClasses() {
  std::vector<const Type*> classes = Type::All();
  // A class without a use would give `Abuse` nothing to pick from.
  std::erase_if(classes, [](const Type* type) { return ListUses(*type).empty(); });
  return classes;
}

/// What the Lua side needs from C++.
struct HostileTools {
  /// A bare instance, as nobody has set it up; a component sits on a canvas, so that it is laid out and
  /// meshed.
  static Value MakeInstance(std::string_view className) {
    const Type* type = Type::Find(className);
    // Scene objects are made through `New`, so they are handled before the check for a default
    // maker.
    if (type == &TypeOf<SceneObject>()) return ToValue(SceneObject::New("bare"));
    // An unknown class, or one without a default, yields an empty value; its constructors and
    // static members can still be called.
    if (!type || !type->makeDefault) return {};
    if (!type->IsA(TypeOf<Component>())) return type->makeDefault();
    SceneObject& canvas = SceneObject::New("canvas");
    canvas.AddComponent(*Type::Find("Canvas"));
    SceneObject& object = SceneObject::New("bare");
    // The parent is set before the component is added, so that the component finds itself under a
    // canvas from the start.
    object.GetTransform().SetParent(&canvas.GetTransform(), false);
    return ToValue(object.AddComponent(*type));
  }

  /// After a crash or a hang, the last line of the test's output names the call.
  static void Announce(const std::string& member) {
    static std::string last;
    // The four attempts of a round print one line between them, because a name equal to the last
    // is skipped. The standard error stream is unbuffered, so the line is out before the call
    // begins.
    if (std::exchange(last, member) != member) fmt::print(stderr, "{}\n", member);
  }
};

}  // namespace

// This makes the tools callable from Lua, but also puts them among the described types, which is
// why the test has to pass over them.
QUARN_DESCRIBE(HostileTools) {
  type.StaticMethod("MakeInstance", &HostileTools::MakeInstance);
  type.StaticMethod("Announce", &HostileTools::Announce);
}

namespace {

/// The classes are dealt out over several processes.
constexpr int kShares = 32;

class HostileScriptTest : public EngineTest, public testing::WithParamInterface<int> {};

TEST_P(HostileScriptTest, EveryCallReturnsOrRaisesAScriptError) {
  // Hostile texts may be taken as relative file names, so the process moves into a folder where
  // such files do no harm.
  CreateFolder(scratch / "working");
  std::filesystem::current_path(scratch / "working");
  // The script calls both tools by their bare names, so they have to be globals before it runs.
  Lua("MakeInstance, Announce = HostileTools.MakeInstance, HostileTools.Announce");
  Lua(kHostileCaller);

  const std::vector<const Type*> classes = ReachableClasses();
  // Share 3 takes classes 3, 35, 67 and so on. Every class falls into exactly one share as long as
  // each process lists them in the same order.
  for (size_t i = GetParam(); i < classes.size(); i += kShares) {
    if (classes[i] == &TypeOf<HostileTools>()) continue;
    // The coroutine reads this global when it is first resumed, so it must be set before the loop
    // below.
    LuaState::Main().SetGlobal("members", ListUses(*classes[i]));
    Lua(fmt::format("abuse = coroutine.create(function() Abuse('{}', members) end)", classes[i]->name));
    while (!HasFailure() && Eval<bool>("coroutine.status(abuse) ~= 'dead'")) {
      // Errors from the abused calls are caught inside the script; the assert passes on those that
      // end the coroutine itself.
      Lua("assert(coroutine.resume(abuse))");
      Frames();
    }
    // Further frames let work that the last calls left behind take its effect while this class is
    // still the one announced.
    Frames(3);
    // A call may have changed the time scale, even to zero, and the next class must not inherit
    // it. The reload likewise replaces the scene that the calls have left.
    Time::SetScale(1);
    FrameLoop::ReloadScene();
    Frames();
  }
  // Shutting down first lets errors raised on the way out be taken as well. Their content is not
  // checked, since script errors are an allowed outcome.
  FrameLoop::Shutdown();
  TakeErrors();
}

INSTANTIATE_TEST_SUITE_P(AllClasses, HostileScriptTest, testing::Range(0, kShares));

// Loads each component that can be made by default from a template, then copies the object and
// looks for the component on the copy. The template is inactive, so this tests reading and copying
// rather than running.
TEST_F(EngineTest, EveryComponentCanBeAuthoredAndCopied) {
  for (const Type* type : Type::All()) {
    if (type->kind != Type::Kind::Object || !type->IsA(TypeOf<Component>()) || !type->makeDefault) continue;
    SCOPED_TRACE(type->name);
    // The file name without its ending is the asset's name, so "t.json" is loaded as "t".
    AssetBundle& bundle = AddAssets(
        {{"t.json", fmt::format(R"({{"active": false, "components": [{{"type": "{}"}}]}})", type->name)}});
    const Ref<SceneObject> original = bundle.Load<SceneObject>("t");
    // The copy below dereferences the original, so a failed load has to end the test here.
    ASSERT_TRUE(original);
    EXPECT_NE(Instantiate(*original).GetComponent(*type), nullptr);
    // Each turn reuses the name "t", so the bundle and what it loaded go before the next one is
    // added.
    bundle.Unload(true);
  }
}

}  // namespace
}  // namespace quarn
