#include <thread>

#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class Lamp : public Component {
 public:
  enum class Mode { Off, Dim = 5 };

  static inline int made = 0;

  Mode mode = Mode::Off;
  int serial = 7;
  std::vector<Ref<SceneObject>> shades;
  Callback<int(int, std::string)> onAsk;
  Event<bool> onSwitch;
};

class DeskLamp : public Lamp {};

class Note : public Shared {
 public:
  explicit Note(std::string text) : text(std::move(text)) {}

  std::string text;
};

}  // namespace

QUARN_DESCRIBE(Lamp::Mode) {
  type.Enumerator("Off", Lamp::Mode::Off);
  type.Enumerator("Dim", Lamp::Mode::Dim);
}

QUARN_DESCRIBE(Lamp, Component) {
  type.StaticField("made", &Lamp::made, Scripts);
  type.Field("mode", &Lamp::mode, Scripts);
  type.Field("serial", &Lamp::serial, ScriptsRead);
  type.Field("shades", &Lamp::shades, Scripts);
  type.Field("onAsk", &Lamp::onAsk, ScriptsWrite);
  type.Field("onSwitch", &Lamp::onSwitch, ScriptsRead);
  type.Method("Ask", [](Lamp& self) { return self.onAsk(2, "two"); });
  type.Method("Pick", [](Lamp&, int) { return std::string("integer"); });
  type.Method("Pick", [](Lamp&, const ByteArray&) { return std::string("bytes"); });
  type.Method("Pick", [](Lamp&, std::string_view) { return std::string("string"); });
  type.StaticMethod("Size", [](const ByteArray& array) { return array.bytes.size(); });
  type.StaticMethod("Echo", [](const Value& value) { return value; });
  type.StaticMethod("Wrap", [](int number) { return number; });
  type.StaticMethod("Join", [](std::string_view head, const RestArguments& rest) {
    std::string text(head);
    for (const Value& value : rest.values) text += " " + value.Describe();
    return text;
  });
  type.StaticMethod("Join", [](std::string_view, int) { return std::string("pair"); });
}

QUARN_DESCRIBE(DeskLamp, Lamp) {
  type.Method("Pick", [](DeskLamp&, int, int) { return std::string("two"); });
}

QUARN_DESCRIBE(Note) {
  type.Constructor<std::string>();
  type.Field("text", &Note::text, Scripts);
}

namespace {

class BindingTest : public EngineTest {
 protected:
  BindingTest() { Lua("o = SceneObject('o') lamp = o:AddComponent(DeskLamp)"); }

  Lamp& TheLamp() { return *Eval<Lamp*>("lamp"); }
};

TEST_F(BindingTest, OffersInheritedMembersStaticsAndEnumerations) {
  Lua(R"(
    assert(rawequal(o:GetComponent(Lamp), lamp) and rawequal(lamp.object, o))
    DeskLamp.made = 3
    equal(Lamp.made, 3)
    lamp.mode = Lamp.Mode.Dim
    equal(lamp.mode, 5)
    fails("DeskLamp.mode: 4 is not a Lamp.Mode", function() lamp.mode = 4 end)
    equal(Lamp.Wrap(0xFFFFFFFF), -1)
    fails("Lamp.Wrap", function() Lamp.Wrap(0 / 0) end))");
}

TEST_F(BindingTest, ChoosesOverloadsByCountThenType) {
  Lua(R"(
    equal({lamp:Pick(1), lamp:Pick("a"), lamp:Pick(ByteArray("a")), lamp:Pick(1, 2)},
          {"integer", "string", "bytes", "two"})
    equal(Lamp.Size("a\0b"), 3))");
}

TEST_F(BindingTest, ARestTakesWhateverArgumentsRemainAfterTheFixedCounts) {
  Lua(R"lua(
    equal({Lamp.Join("h"), Lamp.Join("h", 1), Lamp.Join("h", "x"), Lamp.Join("h", nil, 2, {}, nil, lamp)},
          {"h", "pair", "h a string", "h nil a number a table nil a DeskLamp"})
    fails("Lamp.Join: expected (string, ...) or (string, integer), got ()", function() Lamp.Join() end))lua");
}

TEST_F(BindingTest, MisuseNamesClassAndMember) {
  Lua(R"(
    fails("DeskLamp.Pick: expected", function() lamp:Pick(nil) end)
    fails("got (a table", function() lamp:Pick({}) end)
    fails("DeskLamp.Pick: used on a number", function() lamp.Pick(1) end)
    fails("DeskLamp.Pick: used on a Vector2", function() lamp.Pick(Vector2(1, 2), 1) end)
    fails("DeskLamp.Pick", function() lamp.Pick(io.stdout, 1) end)
    fails("test:7: DeskLamp.colour: there is no such member", function() return lamp.colour end)
    fails("DeskLamp.serial: cannot be written", function() lamp.serial = 1 end)
    fails("DeskLamp.onAsk: cannot be read", function() return lamp.onAsk end)
    fails("Lamp.serial: belongs to an instance", function() return Lamp.serial end)
    fails("Lamp cannot be constructed", function() Lamp() end))");
}

TEST_F(BindingTest, DestroyedObjectsAreErrorsEvenWhenTheirMemoryIsReused) {
  Lua("other = SceneObject('other'):AddComponent(Lamp) SceneObject.Destroy(o) assert(IsAlive(lamp))");
  Frames();
  Lua(R"(
    for i = 1, 10 do assert(SceneObject("new"):AddComponent(DeskLamp) ~= lamp) end
    assert(not IsAlive(o) and not IsAlive(lamp) and not IsAlive(nil))
    fails("DeskLamp.serial: used on a destroyed DeskLamp", function() return lamp.serial end)
    fails("Lamp.shades", function() other.shades = {o} end)
    fails("a destroyed SceneObject", function() SceneObject.Instantiate(o) end))");
}

TEST_F(BindingTest, ValuesCrossInBothDirections) {
  Lua(R"(
    local shades = {o, nil, o}
    lamp.shades = shades
    shades[1] = nil
    equal(lamp.shades, {o, nil, o})

    local t, note = {}, Note("hi")
    assert(Lamp.Echo(t) == t and Lamp.Echo(print) == print and Lamp.Echo(Lamp) == Lamp)
    assert(rawequal(Lamp.Echo(note), note) and note.text == "hi")

    local position = o.transform.localPosition
    position.x = 4
    equal(o.transform.localPosition.x, 0)
    equal(position + Vector3(1, 2, 3) * 2, Vector3(6, 4, 6))

    local b = ByteArray("abc")
    b[2] = 255
    equal({#b, b[1], b[2], tostring(b)}, {3, 97, 255, "a\255c"})
    fails("there is no byte 4", function() return b[4] end))");
}

TEST_F(BindingTest, ACallbacksErrorReachesTheCallingScriptWithNoPlaceAdded) {
  Lua(R"(
    lamp.onAsk = function() error("no answer", 0) end
    local _, text = pcall(function() lamp:Ask() end)
    equal(text:match("[^\n]*"), "no answer"))");
}

TEST_F(BindingTest, CallbacksMayClearThemselvesAndRunInsideCoroutines) {
  Lua(R"(
    lamp.onAsk = function(number, word) lamp.onAsk = nil collectgarbage() return number + #word end
    equal(coroutine.wrap(function() return lamp:Ask() end)(), 5)
    equal(lamp:Ask(), 0)

    lamp.onAsk = function() return lamp:Ask() + 1 end
    fails("nested more than", function() lamp:Ask() end)

    seen = {}
    lamp.onSwitch:AddListener(function(on) lamp.onSwitch:RemoveAllListeners() seen[#seen + 1] = on end)
    lamp.onSwitch:AddListener(function(on) seen[#seen + 1] = not on end))");
  TheLamp().onSwitch(true);
  TheLamp().onSwitch(true);
  Lua("equal(seen, {true, false})");
}

TEST_F(BindingTest, ScriptErrorsCarryATracebackAndReachTheHook) {
  std::vector<std::string> hooked;
  LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  LuaState::Main().Run("local function inner() error('boom') end\ninner()", "chunk");
  EXPECT_THAT(hooked, ElementsAre(AllOf(HasSubstr("chunk:1: boom"), HasSubstr("chunk:2: in main chunk"))));
  EXPECT_EQ(TakeErrors(), hooked);
  EXPECT_THAT(ErrorOf([] { LuaState::Main().Run("x = = 1", "broken"); }), HasSubstr("broken:1:"));
}

TEST_F(BindingTest, AnErrorInANestedCallReachesTheHookOnceWhereverItEnds) {
  std::vector<std::string> hooked;
  LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  TheLamp().onAsk = [](int, const std::string&) {
    LuaState::Main().Run("error('only logged')", "nested");
    return 0;
  };
  LuaState::Main().Run("lamp:Ask() lamp.onAsk = function() error('passed on') end lamp:Ask()", "chunk");
  EXPECT_THAT(hooked, ElementsAre(HasSubstr("only logged"), HasSubstr("passed on")));
  EXPECT_EQ(TakeErrors().size(), 2u);
}

TEST_F(BindingTest, RunawayRecursionThroughTheLibraryIsAScriptError) {
  // Each road calls `go` through the library and gives back what it returns. The tail calls of `nest` leave
  // the library's own re-entry as the only thing that could stop it.
  Lua(R"(
    local roads = {
      ["coroutine.wrap"] = function(go) return coroutine.wrap(go)() end,
      ["coroutine.resume"] = function(go) return select(2, assert(coroutine.resume(coroutine.create(go)))) end,
      ["string.gsub"] = function(go) return (string.gsub("x", "x", go)) end,
      ["string.gsub with a table"] = function(go)
        return (string.gsub("x", "x", setmetatable({}, {__index = function() return go() end})))
      end,
      ["tostring"] = function(go) return tostring(setmetatable({}, {__tostring = go})) end,
      ["table.sort"] = function(go)
        local result
        table.sort({1, 2}, function(a, b) result = go() return a < b end)
        return result
      end,
      ["__index"] = function(go) return setmetatable({}, {__index = function() return go() end}).x end,
    }
    for name, road in pairs(roads) do
      local function nest(depth)
        if depth == 0 then return name end
        return road(function() return nest(depth - 1) end)
      end
      fails("stack overflow", function() nest(math.huge) end)
      -- The levels that the error unwound are no longer counted.
      equal(nest(50), name)
    end)");
  Frames();

  std::vector<std::string> hooked;
  const auto listener =
      LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  LuaState::Main().Run("local function f() return coroutine.wrap(f)() end\nf()", "chunk");
  LuaState::errorHook.RemoveListener(listener);
  EXPECT_THAT(hooked, ElementsAre(AllOf(HasSubstr("stack overflow"), HasSubstr("stack traceback:"))));
  EXPECT_EQ(TakeErrors(), hooked);
  Frames();
}

TEST_F(BindingTest, CountedLibraryFunctionsAnswerAsTheLibrarysOwn) {
  Lua(R"lua(
    local function pack(...) return {n = select("#", ...), ...} end
    local co = coroutine.create(function(a, b) coroutine.yield(a + b, nil) error("boom", 0) end)
    equal(pack(coroutine.resume(co, 1, 2)), {n = 3, true, 3})
    equal(pack(coroutine.resume(co)), {n = 2, false, "boom"})
    equal(pack(coroutine.resume(co)), {n = 2, false, "cannot resume dead coroutine"})
    local outer
    outer = coroutine.create(function() return coroutine.resume(coroutine.create(function()
      return coroutine.resume(outer)
    end)) end)
    equal(pack(coroutine.resume(outer)), {n = 4, true, true, false, "cannot resume running coroutine"})
    fails("test:12: bad argument #1 to 'resume' (coroutine expected)", function() coroutine.resume(1) end)

    local wrapped = coroutine.wrap(function(...) return coroutine.yield(...) end)
    equal(pack(wrapped(1, nil)), {n = 2, 1})
    equal(wrapped("back"), "back")
    fails("test:17: cannot resume dead coroutine", function() wrapped() end)
    fails("test:18: test:18: inner", function() coroutine.wrap(function() error("inner") end)() end)

    equal({tostring(nil), tostring(1.5), tostring(setmetatable({}, {__tostring = function() return "T" end}))},
          {"nil", "1.5", "T"})
    fails("test:22: bad argument #1 to 'tostring' (value expected)", function() tostring() end)
    fails("test:23: bad argument #1 to 'gsub' (string expected, got nil)", function() string.gsub(nil, "", print) end)
    fails("test:24: invalid capture index", function() ("abc"):gsub("%w", "%2") end)
    fails("test:25: invalid replacement value (a table)", function() ("abc"):gsub("%w", function() return {} end) end)
    equal(pack(("abc"):gsub("%w", setmetatable({}, {__index = function(_, letter) return letter:upper() end}), 2)),
          {n = 2, "ABc", 2})
    equal(pack(("abc"):gsub("%w", {b = "B"})), {n = 2, "aBc", 3}))lua");
}

TEST_F(BindingTest, OtherThreadsAndClosedStatesAreRefused) {
  Lua("lamp.onAsk = function() return 1 end");
  Lamp& lamp = TheLamp();
  std::thread([&] { EXPECT_THAT(ErrorOf([&] { lamp.onAsk(0, ""); }), HasSubstr("main thread")); }).join();

  CloseLua();
  Lua("lamp = nil");
  EXPECT_EQ(lamp.onAsk(0, ""), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("closed")));
}

TEST_F(BindingTest, AScriptMayCloseTheStateThatItRunsIn) {
  TheLamp().onAsk = [this](int, const std::string&) {
    CloseLua();
    return 9;
  };
  EXPECT_EQ(Eval<int>("lamp:Ask() + lamp.serial"), 16);
  EXPECT_FALSE(LuaState::HasMain());
}

}  // namespace
}  // namespace quarn
