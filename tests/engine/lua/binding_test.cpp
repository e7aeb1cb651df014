/*
 * Checks the bridge between C++ classes and Lua scripts. Small classes are described to the
 * reflection layer, a fixture puts a lamp into the script state, and scripts then use its members,
 * callbacks and events, with their own checks inside the script. The later tests go after the hard
 * parts: errors and tracebacks that cross between the two languages, recursion through C that must
 * end in a script error before the stack does, finalisers that run in the middle of a call, and
 * states that are closed or used from another thread.
 */
#include <pthread.h>
#include <sys/resource.h>

#include <functional>
#include <thread>

#include "engine/lua/lua_runtime.h"
#include "engine/reflect/byte_array.h"
#include "engine/reflect/describe.h"
#include "tests/support/engine_test.h"

namespace quarn {
namespace {

class Lamp : public Component {
 public:
  // The gap between the values leaves 4 as a number that is no Mode, which the binding must
  // refuse.
  enum class Mode { Off, Dim = 5 };

  static inline int made = 0;

  Mode mode = Mode::Off;
  bool isOn = false;
  // The scripts can read it but not write it. The last test adds it to a callback's answer.
  int serial = 7;
  // A null reference in the list is a nil in the script's table, holes included.
  std::vector<Ref<SceneObject>> shades;
  // With no function set, a call gives 0, which the tests of cleared and closed callbacks rely on.
  Callback<int(int, std::string)> onAsk;
  Callback<void(std::shared_ptr<ByteArray>)> onBytes;
  Event<bool> onSwitch;
};

// Adds no data, so that members reached through it are inherited ones and errors must still name
// the derived class.
class DeskLamp : public Lamp {};

// A shared value and no part of a scene, so a script state on another thread may make one.
class Note : public Shared {
 public:
  explicit Note(std::string text) : text(std::move(text)) {}

  std::string text;
};

/// Calls back through a bound method, as a lamp does, on any thread.
class Relay : public Shared {
 public:
  Callback<void()> onAsk;
  Event<int> onPass;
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
  // Write-only to scripts; they reach the function through Ask, which passes 2 and "two".
  type.Field("onAsk", &Lamp::onAsk, ScriptsWrite);
  type.Field("onBytes", &Lamp::onBytes, ScriptsWrite);
  type.Field("onSwitch", &Lamp::onSwitch, ScriptsRead);
  // Setting it also fires onSwitch, so an assignment in a script can run listeners before it
  // returns. The deep traceback test recurses through this setter.
  type.Property(
      "isOn", [](const Lamp& self) { return self.isOn; },
      [](Lamp& self, bool on) {
        self.isOn = on;
        self.onSwitch(on);
      },
      Scripts);
  type.Method("Ask", [](Lamp& self) { return self.onAsk(2, "two"); });
  type.Method("Switch", [](Lamp& self, bool on) { self.onSwitch(on); });
  // Three overloads with one argument each, told apart by type alone. Each answers with the name
  // of the type it was chosen for.
  type.Method("Pick", [](Lamp&, int) { return std::string("integer"); });
  type.Method("Pick", [](Lamp&, const ByteArray&) { return std::string("bytes"); });
  type.Method("Pick", [](Lamp&, std::string_view) { return std::string("string"); });
  type.StaticMethod("Size", [](const ByteArray& array) { return array.bytes.size(); });
  type.StaticMethod("Echo", [](const Value& value) { return value; });
  type.StaticMethod("Wrap", [](int number) { return number; });
  // Takes a string and whatever follows, and writes each further value by its description, nil
  // included.
  type.StaticMethod("Join", [](std::string_view head, const RestArguments& rest) {
    std::string text(head);
    for (const Value& value : rest.values) text += " " + value.Describe();
    return text;
  });
  // Competes with the overload above for a string and an integer and must win there: Join("h", 1)
  // gives "pair", while Join("h", "x") falls to the rest.
  type.StaticMethod("Join", [](std::string_view, int) { return std::string("pair"); });
}

QUARN_DESCRIBE(DeskLamp, Lamp) {
  // Differs from the inherited overloads in its count of arguments and must join them, not hide
  // them: on a DeskLamp, Pick(1) still answers "integer".
  type.Method("Pick", [](DeskLamp&, int, int) { return std::string("two"); });
}

QUARN_DESCRIBE(Note) {
  type.Constructor<std::string>();
  type.Field("text", &Note::text, Scripts);
}

QUARN_DESCRIBE(Relay) {
  type.Constructor<>();
  type.Field("onAsk", &Relay::onAsk, ScriptsWrite);
  type.Field("onPass", &Relay::onPass, ScriptsRead);
  type.Method("Ask", [](Relay& self) { self.onAsk(); });
  type.Method("Pass", [](Relay& self, int count) { self.onPass(count); });
}

namespace {

class BindingTest : public EngineTest {
 protected:
  // Sets the globals `o` and `lamp`, on which the scripts of the tests below rely. The lamp is a
  // DeskLamp, so messages name that class even for members of Lamp.
  BindingTest() { Lua("o = SceneObject('o') lamp = o:AddComponent(DeskLamp)"); }

  Lamp& TheLamp() { return *Eval<Lamp*>("lamp"); }
};

TEST_F(BindingTest, OffersInheritedMembersStaticsAndEnumerations) {
  // A static written through DeskLamp is read back through Lamp, as there is one variable. An
  // unsigned 0xFFFFFFFF wraps to -1 as a 32-bit integer, whereas 0 / 0 has no integer value and is
  // refused.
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
  // Join("h", nil, 2, {}, nil, lamp) shows that nils in the middle of a rest count as arguments
  // and are not dropped. With no argument at all the error lists both overloads.
  Lua(R"lua(
    equal({Lamp.Join("h"), Lamp.Join("h", 1), Lamp.Join("h", "x"), Lamp.Join("h", nil, 2, {}, nil, lamp)},
          {"h", "pair", "h a string", "h nil a number a table nil a DeskLamp"})
    fails("Lamp.Join: expected (string, ...) or (string, integer), got ()", function() Lamp.Join() end))lua");
}

TEST_F(BindingTest, MisuseNamesClassAndMember) {
  // The "test:7" is a line of this script, counted from the line break right after the opening
  // parenthesis. Inserting a line above that check changes the expected number.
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
  // Destruction waits for the frame: right after Destroy the lamp is still alive. The ten new
  // lamps afterwards may get the old one's memory, and none may be taken for it.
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
  // Lists and vectors cross as copies: changing the script's own table or `position` afterwards
  // leaves the lamp and the transform as they were. Shared values, tables and functions keep their
  // identity through Echo. Byte arrays count from 1, so b[2] = 255 changes the "b" of "abc".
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
  // Level 0 tells Lua to add no place to the message. Only the first line is compared, since a
  // traceback may follow it.
  Lua(R"(
    lamp.onAsk = function() error("no answer", 0) end
    local _, text = pcall(function() lamp:Ask() end)
    equal(text:match("[^\n]*"), "no answer"))");
}

TEST_F(BindingTest, CallbacksMayClearThemselvesAndRunInsideCoroutines) {
  // The first callback drops the last script reference to itself and collects while it runs, so
  // the call itself must keep the function alive. It returns 2 + #"two" = 5; the next Ask finds no
  // callback and gives 0.
  Lua(R"(
    lamp.onAsk = function(number, word) lamp.onAsk = nil collectgarbage() return number + #word end
    equal(coroutine.wrap(function() return lamp:Ask() end)(), 5)
    equal(lamp:Ask(), 0)

    lamp.onAsk = function() return lamp:Ask() + 1 end
    fails("stack overflow", function() lamp:Ask() end)

    seen = {}
    lamp.onSwitch:AddListener(function(on) lamp.onSwitch:RemoveAllListeners() seen[#seen + 1] = on end)
    lamp.onSwitch:AddListener(function(on) seen[#seen + 1] = not on end))");
  // The first listener clears the list as it runs, yet the second still hears this firing, which
  // gives {true, false}. The second firing finds no listener and adds nothing.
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
  // A script that does not compile throws to the caller of Run, unlike an error at run time, which
  // is logged.
  EXPECT_THAT(ErrorOf([] { LuaState::Main().Run("x = = 1", "broken"); }), HasSubstr("broken:1:"));
}

TEST_F(BindingTest, AnErrorInANestedCallReachesTheHookOnceWhereverItEnds) {
  std::vector<std::string> hooked;
  LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  // The nested Run ends its own error, so the first Ask returns as usual and the outer script goes
  // on. The error of the second callback passes through C++ to the outer Run. Each must reach the
  // hook once, not again at every level it crosses.
  TheLamp().onAsk = [](int, const std::string&) {
    LuaState::Main().Run("error('only logged')", "nested");
    return 0;
  };
  LuaState::Main().Run("lamp:Ask() lamp.onAsk = function() error('passed on') end lamp:Ask()", "chunk");
  EXPECT_THAT(hooked, ElementsAre(HasSubstr("only logged"), HasSubstr("passed on")));
  EXPECT_EQ(TakeErrors().size(), 2u);
}

/// Calls the lamp's callback in the next frame, as the engine calls a script's each frame.
Routine AskInAFrame(Lamp& lamp) {
  co_await NextFrame();
  lamp.onAsk(2, "two");
}

/// Hands the lamp's listener a buffer of 4 MiB in the next frame: more than the binding lets the scripts
/// hold before it steps their collector, which it does as it pushes the buffer.
Routine SendBuffer(Lamp& lamp) {
  co_await NextFrame();
  lamp.onBytes(std::make_shared<ByteArray>(std::string(size_t{4} << 20, 'x')));
}

TEST_F(BindingTest, ATracebackHoldsTheScriptsFramesAndNamedFunctionsOnly) {
  // Each logs one error, whose traceback holds the script's frames and the named C functions between them,
  // and nothing of the engine's own runner of protected calls.
  Lamp& lamp = TheLamp();
  // Gives the source of "broken", which raises on its second line. Any other module is an error,
  // so a mistyped name cannot pass for an empty module.
  LuaState::loader = [](const std::string& module) -> std::string {
    if (module != "broken") throw Error("no module {}", module);
    return "local answer = 42\nerror('cannot load')";
  };
  // A case runs its script and, if `frame` is set, that routine in the frames after it. `logged`
  // is compared with the whole error, so an extra line in the traceback fails the case.
  const struct {
    const char* name;
    const char* script;
    Routine (*frame)(Lamp&) = nullptr;
    const char* logged;
  } kCases[] = {
      {"a callback that the engine calls in a frame",
       "lamp.onAsk = function()\n  local t = nil; t.x = 1\nend", &AskInAFrame,
       "callback:2: attempt to index local 't' (a nil value)\nstack traceback:\n"
       "\tcallback:2: in function <callback:1>"},
      {"the launcher", "local function launch()\n  error('boom')\nend\nlaunch()", nullptr,
       "callback:2: boom\nstack traceback:\n\t[C]: in function 'error'\n\tcallback:2: in function 'launch'\n"
       "\tcallback:4: in main chunk"},
      {"a module that the launcher requires", "local value = 1\nrequire('broken')", nullptr,
       "broken:2: cannot load\nstack traceback:\n\t[C]: in function 'error'\n\tbroken:2: in main chunk\n"
       "\t[C]: in function 'require'\n\tcallback:2: in main chunk"},
      // Interpreted, since the library itself may fail when a finaliser raises on a compiled trace. Stopped,
      // so that the collector runs where the binding steps it.
      {"a finaliser that the engine's call runs",
       "jit.off() collectgarbage('stop')\nlamp.onBytes = function() end\n"
       "getmetatable(newproxy(true)).__gc = function()\n  error('finaliser raised')\nend",
       &SendBuffer,
       "callback:4: finaliser raised\nstack traceback:\n\t[C]: in function 'error'\n"
       "\tcallback:4: in function <callback:3>"},
      {"a callback that a bound method fires inside another call from C++",
       "lamp.onSwitch:AddListener(function(on)\n  error('switched', 0)\nend)\n"
       "lamp.onAsk = function()\n  lamp:Switch(true)\nend",
       &AskInAFrame,
       "switched\nstack traceback:\n\t[C]: in function 'error'\n\tcallback:2: in function <callback:1>\n"
       "\t[C]: in function 'Switch'\n\tcallback:5: in function <callback:4>"},
  };
  for (const auto& [name, script, frame, logged] : kCases) {
    SCOPED_TRACE(name);
    LuaState::Main().Run(script, "callback");
    // The collector may need a few steps to come to the finaliser.
    std::vector<std::string> errors = TakeErrors();
    // Cases without a frame have logged their error already and skip this loop. The others repeat
    // until an error appears, at most ten times.
    for (int i = 0; frame && errors.empty() && i < 10; ++i) {
      lamp.StartRoutine(frame(lamp));
      Frames();
      errors = TakeErrors();
    }
    EXPECT_THAT(errors, ElementsAre(logged));
    // The cases share one state: a stopped collector, a disabled compiler or a listener left in
    // place would change the cases after it.
    Lua("collectgarbage('restart') jit.on() lamp.onSwitch:RemoveAllListeners()");
  }
}

/// `libraryTraceback(message, level)`: the library's own traceback of the calling thread, which leaves
/// nothing out.
int LibraryTraceback(lua_State* lua) {
  luaL_traceback(lua, lua, lua_tostring(lua, 1), static_cast<int>(luaL_optinteger(lua, 2, 1)));
  return 1;
}

TEST_F(BindingTest, ADeepTracebackIsTheLibrarysLessTheRunnersLinesAndCountsEveryFrame) {
  // A listener that turns the lamp again through two built-in pcalls, as a toggle's listener may, traced 8
  // turns deep. The engine's runner of protected calls lies below each listener; the library writes its
  // frames as it writes the frame below the first listener. At every level the traceback is the library's
  // own less those lines.
  LuaState::Main().Runtime().Protect([](lua_State* lua) {
    // Registered as a plain C function, past the binding, so the script has the unaltered
    // traceback to compare with.
    lua_pushcfunction(lua, &LibraryTraceback);
    lua_setglobal(lua, "libraryTraceback");
  });
  // At depth 1 the script notes how the library writes the runner's frame. At depth 8 it takes
  // both tracebacks at several levels, among them some around the place where the library starts
  // to leave out the middle. The expected text is the library's own with each line equal to the
  // noted one removed. Level 100 is beyond the stack, so no runner's line is found there.
  Lua(R"lua(
    local depth, traced, runnerLine = 0, {}, nil
    lamp.onSwitch:AddListener(function(on)
      depth = depth + 1
      if depth == 1 then runnerLine = libraryTraceback(nil, 2):match("^stack traceback:(\n\t[^\n]*)") end
      if depth < 8 then return pcall(pcall, function() lamp.isOn = not on end) end
      for _, level in ipairs({1, 2, 3, 4, 11, 12, 13, 30, 100}) do
        traced[level] = {debug.traceback("m", level), libraryTraceback("m", level), debug.getinfo(level, "n")}
      end
    end)
    lamp.isOn = true
    lamp.onSwitch:RemoveAllListeners()
    equal(runnerLine:find("^\n\t%[C%]: at 0x%x+$") ~= nil, true)

    -- Built-in functions are written in the library's words, below where it leaves frames out too.
    for _, seen in pairs(traced) do equal(seen[1]:find("[C]: at", 1, true), nil) end
    local below = traced[1][1]:match("\n\t%.%.%.(.*)$")
    equal(below:find("\n\t%[builtin#%d+%]: at 0x%x+\n") ~= nil, true)

    for level, seen in pairs(traced) do
      local ours, library = seen[1], seen[2]
      local heading, lines = library:match("^(m\nstack traceback:)(.*)$")
      local runners = 0
      equal(ours, heading .. lines:gsub("\n\t[^\n]*", function(line)
        if line == runnerLine then runners = runners + 1 return "" end
      end))
      equal(runners > 0, level <= 30)
    end

    -- A level counts the runner's frames, as debug.getinfo does: the third is the setter that fired it.
    local third = traced[3][1]:match("^m\nstack traceback:\n\t([^\n]*)")
    equal(third, "[C]: in function '" .. traced[3][3].name .. "'"))lua");
}

// The coroutine part tries 4 ways at 4 depths with 2000 coroutines each, and makes 20 objects with
// finalisers before each traceback, since nothing decides exactly when the collector runs.
// `inside` limits the changes to the time of the traceback, and `changed` must end above 0, so a
// round in which no finaliser struck there fails instead of passing unnoticed.
TEST_F(BindingTest, ATracebackSurvivesFinalisersThatChangeTheStackItTraces) {
  // Writing a traceback allocates, and so may run finalisers: here each changes the stack that is being
  // traced, either a coroutine's, which it resumes to one of its ends, or that of the thread that traces
  // itself, which it grows. Each way and depth must be seen to run inside a traceback.
  Lua(R"lua(
    local proto, inside, change, changed = newproxy(true), false, nil, 0
    getmetatable(proto).__gc = function() if inside and change() then changed = changed + 1 end end
    local function trace(...)
      for _ = 1, 20 do newproxy(proto) end
      inside = true
      local text = debug.traceback(...)
      inside = false
      assert(text:find("^m\nstack traceback:"), text)
      assert(not text:find("[C]: at", 1, true), text)
    end

    -- Told how, the coroutine returns, raises, yields again from halfway up, or yields again 300 levels deeper.
    local function body(depth)
      local function deeper(k) if k > 0 then deeper(k - 1) return end coroutine.yield() end
      local function down(k)
        if k > 0 then
          local how = down(k - 1)
          if how == "up" and k == math.ceil(depth / 2) then coroutine.yield() end
          return how
        end
        local how = coroutine.yield()
        if how == "raise" then error("raised") end
        if how == "down" then deeper(300) end
        return how
      end
      down(depth)
    end
    for _, how in ipairs({"end", "raise", "up", "down"}) do
      for _, depth in ipairs({0, 1, 15, 40}) do
        changed = 0
        for _ = 1, 2000 do
          local co = coroutine.create(body)
          coroutine.resume(co, depth)
          change = function()
            if coroutine.status(co) ~= "suspended" then return false end
            coroutine.resume(co, how)
            return true
          end
          trace(co, "m")
        end
        if changed == 0 then error(how .. " at depth " .. depth .. " never ran inside a traceback") end
      end
    end

    -- From a callback, with the engine's frames below it.
    local function grow(k) if k > 0 then grow(k - 1) end return true end
    change = function() return grow(2000) end
    changed = 0
    lamp.onAsk = function()
      local function dive(k) if k > 0 then dive(k - 1) else trace("m") end end
      for _ = 1, 2000 do dive(20) end
      return 0
    end
    lamp:Ask()
    if changed == 0 then error("the grown stack never ran inside a traceback") end)lua");
}

// `armed` names the way under test and is cleared once the message is taken, so each run takes it
// at most once: three lengths by two ways make 3 and 3. The text must still begin with all of the
// "m"s. The collector's former settings are put back for what follows.
TEST_F(BindingTest, ATracebackKeepsItsMessageThoughAFinaliserLetsItGo) {
  // With the collector made to run a whole cycle at each allocation, a finaliser that makes its successor
  // runs at each one until it finds a frame that holds the message. Through the debug library it takes the
  // message from there and collects it: larger than the allocator keeps in its own pages, it is unmapped.
  // Both the scripts' debug.traceback and the traceback of an error.
  Lua(R"lua(
    local proto, armed, taken = newproxy(true), nil, {}
    getmetatable(proto).__gc = function()
      if not armed then return end
      newproxy(proto)
      local _, message = debug.getlocal(2, 1)
      if type(message) == "string" and #message > 300000 and debug.setlocal(2, 1, nil) then
        taken[armed] = (taken[armed] or 0) + 1
        armed, message = nil, nil
        collectgarbage()
      end
    end
    local held = {}
    -- Each way makes the first of the finalisers just before the traceback begins.
    lamp.onAsk = function()
      newproxy(proto)
      error(table.remove(held), 0)
    end
    local ways = {
      traceback = function()
        newproxy(proto)
        return debug.traceback(table.remove(held), 1)
      end,
      error = function() return select(2, pcall(lamp.Ask, lamp)) end,
    }
    local pause, stepmul = collectgarbage("setpause", 0), collectgarbage("setstepmul", 1000000000)
    collectgarbage()
    for length = 300001, 300003 do
      for way, write in pairs(ways) do
        held[1] = ("m"):rep(length)
        armed = way
        local text = write()
        armed = nil
        equal(text:sub(1, length + 1) == ("m"):rep(length) .. "\n", true)
      end
    end
    collectgarbage("setpause", pause)
    collectgarbage("setstepmul", stepmul)
    equal(taken, {traceback = 3, error = 3}))lua");
}

/// What a road's own check of the C stack raises, from the script's place.
constexpr const char* kOverflowHere = ": stack overflow (the C stack is nearly full)";

/// A road by which Lua re-enters itself from C: `road(go)` calls `go` through it.
struct Road {
  // Names the case in a failure's output; `road` below is the source of a Lua function.
  const char* name;
  const char* road;
  int hop = 0;  ///< Levels between hops to a new coroutine, with a Lua stack of its own; 0 for none.
  // The default begins with a colon and so demands a place before it. Roads that hand on the bare
  // text of a refused resume, and those that the Lua stack ends, name their own.
  const char* error = kOverflowHere;
};

// A road goes through C once per level. Those with a hop also use up the Lua stack, so a new
// coroutine every so many levels gives them a fresh one, and the C stack runs out first. The last
// road calls the others by depth: with the 16 before it, depth 1 takes the second, depth 15 the
// sixteenth and depth 16 the first.
const Road kRoads[] = {
    {"coroutine.resume",
     "function(go) local resumed, text = coroutine.resume(coroutine.create(go)) if not resumed then "
     "error(text, 0) end end",
     0, "stack overflow (the C stack is nearly full)"},
    {"coroutine.wrap", "function(go) coroutine.wrap(go)() end"},
    {"string.gsub", R"lua(function(go) string.gsub("x", "x", function() go() end) end)lua", 1000},
    {"string.gsub with a table",
     R"lua(function(go) string.gsub("x", "x", setmetatable({}, {__index = function() go() end})) end)lua",
     1000},
    {"string.format's __tostring",
     R"lua(function(go) string.format("%s", setmetatable({}, {__tostring = function() go() return "" end})) end)lua",
     2000},
    {"print's tostring, which a script replaced",
     R"lua(function(go)
          local plain = tostring
          tostring = function() tostring = plain go() return "" end
          local printed, text = pcall(print, "")
          tostring = plain
          if not printed then error(text, 0) end
        end)lua",
     2000},
    {"table.sort's comparator", "function(go) table.sort({2, 1}, function(a, b) go() return a < b end) end",
     2000},
    {"table.sort's __lt",
     R"lua(function(go)
          local less = {__lt = function() go() return false end}
          table.sort({setmetatable({}, less), setmetatable({}, less)})
        end)lua",
     1000},
    // The reader is asked for more in the middle of a nesting.
    {"load's reader",
     R"lua(function(go)
          local parts = {"return " .. ("("):rep(20) .. "1", ")", (")"):rep(19)}
          local read = 0
          local _, text = load(function()
            read = read + 1
            if read == 2 then go() end
            return parts[read]
          end)
          if text then error(text, 0) end
        end)lua",
     1000},
    {"require's loader",
     R"lua(function(go)
          modules = (modules or 0) + 1
          local name = "road" .. modules
          package.preload[name] = function() go() end
          require(name)
        end)lua",
     1000},
    {"dofile's chunk",
     R"lua(function(go)
          local path = App.dataFolder .. "/dive.lua"
          local file = io.open(path, "w")
          file:write("dive()")
          file:close()
          local outer = dive
          dive = go
          dofile(path)
          dive = outer
        end)lua",
     1000},
    {"module's options", R"lua(function(go) module("road", package.seeall, function() go() end) end)lua",
     1000},
    {"a bound method's callback", "function(go) lamp.onAsk = function() go() return 0 end lamp:Ask() end",
     1000},
    {"an event that a bound method fires",
     "function(go) lamp.onSwitch:RemoveAllListeners() lamp.onSwitch:AddListener(go) lamp:Switch(true) end",
     1000},
    // These two never leave the Lua stack, which bounds them.
    {"__index", "function(go) return setmetatable({}, {__index = function() go() end}).x end", 0,
     "stack overflow"},
    {"tostring",
     "function(go) local _ = tostring(setmetatable({}, {__tostring = function() go() return '' end})) end", 0,
     "stack overflow"},
    {"all of them in turn", "function(go, depth) return roads[depth % #roads + 1](go) end", 50,
     "stack overflow (the C stack is nearly full)"},
};

TEST_F(BindingTest, RunawayRecursionThroughCIsAScriptErrorWhateverTheRoad) {
  // `nest(1, limit)` goes `limit` deep, or until an error, through the road, and through `coroutine.resume`
  // every `hop` levels, which no Lua stack bounds. Where the room ends moves a little from run to run with
  // the start of the stack, so it may end at a hop: a refused resume there goes on through the road, whose
  // own check is what must stop it.
  std::string roads = "roads = {";
  // Collects the roads into one Lua table, in order. The script then removes the last entry, the
  // road that picks from this table, so that it never picks itself.
  for (const Road& road : kRoads) roads += std::string(road.road) + ",\n";
  // `started` tells a resume that was refused from one whose body failed: the first goes on
  // through the road, the second passes its error up. `deepest` is a global so that later scripts
  // can read how far the nesting came.
  Lua(roads + R"(}
    table.remove(roads)
    function nesting(road, hop)
      local function nest(depth, limit)
        deepest = depth
        if depth == limit then return end
        local function go() nest(depth + 1, limit) end
        if depth % hop ~= 0 then return road(go, depth) end
        local started = false
        local resumed, text = coroutine.resume(coroutine.create(function() started = true go() end))
        if not started then return road(go, depth) end
        if not resumed then error(text, 0) end
      end
      return nest
    end)");

  std::vector<std::string> hooked;
  const auto listener =
      LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  for (const Road& road : kRoads) {
    SCOPED_TRACE(road.name);
    // A road without hops gets 1e300: depth % 1e300 is the depth itself and so never 0, and no
    // coroutine is made.
    Lua(fmt::format("nest = nesting({}, {})", road.road, road.hop > 0 ? road.hop : 1e300));
    LuaState::Main().Run("nest(1, math.huge)", "chunk");
    // Exactly one error, with its traceback, however many levels the error unwound through.
    EXPECT_THAT(hooked, ElementsAre(AllOf(HasSubstr(road.error), HasSubstr("stack traceback:"))));
    EXPECT_EQ(TakeErrors(), hooked);
    hooked.clear();
    Frames();
    // The state must be usable after the runaway: a nesting of 50 has its room again and reaches
    // its limit without an error.
    Lua("nest(1, 50) equal(deepest, 50)");
  }
  // The listener refers to the local `hooked` and so must go before the test returns.
  LuaState::errorHook.RemoveListener(listener);
}

TEST_F(BindingTest, ARefusedResumeChangesNothingElse) {
  // `co` is resumed at every level and yields "awake" until the stack is nearly full. The refusal
  // must come as the usual false and message, without starting `co` or marking it dead. `pack`
  // counts the values with select, so an extra nil would show.
  Lua(R"lua(
    local co = coroutine.create(function() while true do coroutine.yield("awake") end end)
    local function pack(...) return {n = select("#", ...), ...} end
    -- Deeper through table.sort, and through a new coroutine every 1000 levels, until a resume is refused.
    local function dive(depth)
      local answer = pack(coroutine.resume(co))
      if not answer[1] then refused = answer return end
      local function deeper() dive(depth + 1) end
      if depth % 1000 == 0 then coroutine.wrap(deeper)() return end
      table.sort({2, 1}, function(a, b) deeper() return a < b end)
    end
    dive(1)
    equal(refused, {n = 2, false, "stack overflow (the C stack is nearly full)"})
    equal(coroutine.status(co), "suspended")
    held = co)lua");
  Frames();
  // Back on a shallow stack, the coroutine that was refused goes on from its last yield.
  Lua(R"lua(equal({coroutine.resume(held)}, {true, "awake"}))lua");
}

TEST_F(BindingTest, ValidNestingsThroughCGoDeepOnTheUsualStack) {
  rlimit stack{};
  getrlimit(RLIMIT_STACK, &stack);
  // The depths below are chosen for 8 MiB; with a lower limit the cases would fail for a reason
  // that is not theirs.
  ASSERT_GE(stack.rlim_cur, rlim_t{8} << 20) << "the main thread has less than the usual stack";
  // Each checks its own result; the depths are well inside the room of an 8 MiB stack, under AddressSanitizer
  // too, and well beyond what half a megabyte held.
  const struct {
    const char* name;
    const char* code;
  } kCases[] = {
      {"400 levels of string.gsub, each with its buffer on the C stack", R"lua(
        local function expand(s)
          return (s:gsub("%b()", function(g) return "<" .. expand(g:sub(2, -2)) .. ">" end))
        end
        equal(expand(("("):rep(400) .. "x" .. (")"):rep(400)), ("<"):rep(400) .. "x" .. (">"):rep(400)))lua"},
      {"1000 events whose listener fires the event again", R"lua(
        local heard = 0
        lamp.onSwitch:AddListener(function(on)
          heard = heard + 1
          if heard < 1000 then lamp:Switch(not on) end
        end)
        lamp:Switch(true)
        lamp.onSwitch:RemoveAllListeners()
        equal(heard, 1000))lua"},
      {"1000 callbacks of a bound method", R"lua(
        local asked = 0
        lamp.onAsk = function()
          asked = asked + 1
          if asked == 1000 then return 0 end
          return lamp:Ask() + 1
        end
        equal(lamp:Ask(), 999))lua"},
      {"3000 coroutines, each resuming the next", R"lua(
        local function dive(depth)
          if depth == 3000 then return depth end
          return coroutine.wrap(dive)(depth + 1)
        end
        equal(dive(1), 3000))lua"},
      {"3000 comparators of table.sort", R"lua(
        local function sortDeeper(depth)
          if depth == 3000 then return depth end
          local deepest
          table.sort({2, 1}, function(a, b)
            deepest = deepest or sortDeeper(depth + 1)
            return a < b
          end)
          return deepest
        end
        equal(sortDeeper(1), 3000))lua"},
  };
  for (const auto& [name, code] : kCases) {
    SCOPED_TRACE(name);
    Lua(code);
  }
}

/// Runs `work` on a thread of its own whose C stack is `bytes` large.
void RunOnStack(size_t bytes, const std::function<void()>& work) {
  // The attributes carry the stack size, and may be destroyed once the thread is created.
  pthread_attr_t attributes;
  pthread_attr_init(&attributes);
  pthread_attr_setstacksize(&attributes, bytes);
  // pthread_create takes a plain function with a void pointer, so the lambda captures nothing and
  // gets `work` through that pointer.
  const auto run = [](void* work) -> void* {
    (*static_cast<const std::function<void()>*>(work))();
    return nullptr;
  };
  pthread_t thread;
  // The cast drops the const for the void pointer; the lambda puts it back before the call.
  const int failure = pthread_create(&thread, &attributes, run, const_cast<std::function<void()>*>(&work));
  pthread_attr_destroy(&attributes);
  // Must come before the join, since `thread` has no value if the creation failed.
  ASSERT_EQ(failure, 0);
  // The thread uses `work` by reference, so the caller may not go on before it ends.
  pthread_join(thread, nullptr);
}

TEST_F(BindingTest, OnASmallStackScriptsRunAndARunawayEndsInItsError) {
  // The first half is ordinary use at a small depth: Pass(3) fires for 3, 2 and 1, so 3 are heard.
  // In the second half each runaway is caught by pcall where it began, and its text must name the
  // C stack, not the Lua stack.
  constexpr const char* kScript = R"lua(
    local function nested(s) return (s:gsub("%b()", function(g) return "<" .. nested(g:sub(2, -2)) .. ">" end)) end
    assert(nested("((x))") == "<<x>>")
    local sorted = {3, 1, 2}
    table.sort(sorted, function(a, b) return a < b end)
    assert(table.concat(sorted) == "123")
    assert(coroutine.wrap(function() return coroutine.wrap(function() return Note("y").text end)() end)() == "y")
    local relay, heard = Relay(), 0
    relay.onPass:AddListener(function(count) heard = heard + 1 if count > 1 then relay:Pass(count - 1) end end)
    relay:Pass(3)
    assert(heard == 3)

    -- Each runaway, caught where it began.
    local runaways = {
      function(go) string.gsub("x", "x", go) end,
      function(go) coroutine.wrap(go)() end,
      function(go) table.sort({2, 1}, function(a, b) go() return a < b end) end,
      function(go) relay.onAsk = go relay:Ask() end,
      function(go) relay.onPass:RemoveAllListeners() relay.onPass:AddListener(go) relay:Pass(1) end,
    }
    for _, road in ipairs(runaways) do
      local function go() road(go) end
      local ended, text = pcall(go)
      assert(not ended and text:find("stack overflow (the C stack is nearly full)", 1, true), text)
    end)lua";
  // Scene objects belong to the main thread, so this state makes shared values only.
  RunOnStack(size_t{256} << 10, [] {
    // Made on the small thread, so the room it measures is that thread's and not the main one's.
    LuaState lua;
    // And again after the runaways.
    for (int run = 0; run < 2; ++run) EXPECT_TRUE(lua.Run(kScript, "small"));
  });
  // Both runs returned true, and nothing may have been logged on the way either.
  EXPECT_THAT(TakeErrors(), IsEmpty());
}

TEST_F(BindingTest, ALevelOfReentryCountsWhileItRunsAndNoLonger) {
  // First the depth of a plain runaway is measured. Retrying after an error must not get deeper
  // than that, so a level may not stay free after it was entered. Then a nesting fails at 0.9 of
  // that depth. If its levels were still counted, about a tenth of the room would be left, and the
  // callbacks that follow, at half of their own greatest depth, would be refused.
  Lua(R"lua(
    local function dive(depth)
      deepest = depth
      coroutine.wrap(dive)(depth + 1)
    end
    pcall(dive, 1)
    local runaway = deepest

    -- A runaway that catches the error and tries again from where it was ends no deeper.
    local retries = 0
    local function retry(depth)
      deepest = depth
      for _ = 1, 50 do
        if pcall(coroutine.wrap(retry), depth + 1) or retries == 200 then return end
        retries = retries + 1
      end
    end
    pcall(retry, 1)
    assert(deepest <= runaway, deepest .. " levels, against " .. runaway)

    -- Levels that an error ended leave their room to a nesting of callbacks after them.
    local function askDeep(levels)
      local depth = 0
      lamp.onAsk = function()
        depth = depth + 1
        if depth < levels then return lamp:Ask() end
        string.format("%d", depth)
        return 0
      end
      return pcall(lamp.Ask, lamp), depth
    end
    local _, room = askDeep(math.huge)
    local function fail(depth)
      if depth == math.floor(runaway * 0.9) then error("deep enough", 0) end
      coroutine.wrap(fail)(depth + 1)
    end
    local failed, text = pcall(fail, 1)
    assert(not failed and text:find("deep enough$"), text)
    equal({askDeep(math.floor(room / 2))}, {true, math.floor(room / 2)}))lua");
}

// The innermost dive to fail sets `deepest`, and three levels further out the first finaliser is
// made and collected. Each finaliser's collection runs the next one inside it, until the room
// ends. `stop` breaks the chain, so that the last collection and the closing of the state come to
// an end.
TEST_F(BindingTest, FinalisersThatCollectAgainEndInTheOverflowError) {
  // Each finaliser makes another and collects, from three levels of gsub above the end of the room.
  Lua(R"lua(
    local stop, finalised = false, 0
    local function finalise()
      if stop then return end
      finalised = finalised + 1
      getmetatable(newproxy(true)).__gc = finalise
      collectgarbage()
    end
    local deepest, collected
    local function dive(depth)
      if not pcall(string.gsub, "x", "x", function() dive(depth + 1) end) then deepest = depth end
      if depth == deepest - 3 then
        getmetatable(newproxy(true)).__gc = finalise
        collected = {pcall(collectgarbage)}
      end
    end
    dive(1)
    stop = true
    collectgarbage()
    assert(finalised > 3, finalised)
    assert(not collected[1] and collected[2]:find("stack overflow (the C stack is nearly full)", 1, true),
           tostring(collected[2])))lua");
}

TEST_F(BindingTest, AFinaliserAsTheStateClosesMayStillCallAGuardedFunction) {
  std::vector<std::string> printed;
  const auto listener =
      LuaState::printHook.AddListener([&](const std::string& line) { printed.push_back(line); });
  {
    // Closed at the end of this block, while the print hook still listens; closing runs the
    // finalisers that are left.
    LuaState lua;
    // The second finaliser runs in a later round of the close than the one that ends the guards' bookkeeping.
    EXPECT_TRUE(lua.Run(R"lua(
      local function later() print(string.format("closed %d", 2)) end
      kept = newproxy(true)
      getmetatable(kept).__gc = function()
        madeAtTheClose = newproxy(true)
        getmetatable(madeAtTheClose).__gc = later
      end
      print(string.format("open %d", 1)))lua",
                        "closing"));
  }
  // The listener refers to `printed`, so it goes before the test ends.
  LuaState::printHook.RemoveListener(listener);
  EXPECT_THAT(printed, ElementsAre("open 1", "closed 2"));
}

// `pack` keeps the count beside the values because trailing nils vanish from a plain table: {n =
// 3, true, 3} stands for three values, the last one nil. The numbers after "test:" are lines of
// this script, counted from the line break after its opening, so a line added above a check shifts
// its number. The level given to `error` picks the frame that is named, which must be the script's
// as if no guard lay between.
TEST_F(BindingTest, GuardedLibraryFunctionsAnswerAsTheLibrarysOwn) {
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
    fails("test:19: bad argument #1 to 'wrap'", function() coroutine.wrap(1) end)

    equal({tostring(nil), tostring(1.5), tostring(setmetatable({}, {__tostring = function() return "T" end}))},
          {"nil", "1.5", "T"})
    fails("test:23: bad argument #1 to 'tostring' (value expected)", function() tostring() end)
    fails("test:24: bad argument #1 to 'gsub' (string expected, got nil)", function() string.gsub(nil, "", print) end)
    fails("test:25: invalid capture index", function() ("abc"):gsub("%w", "%2") end)
    fails("test:26: invalid replacement value (a table)", function() ("abc"):gsub("%w", function() return {} end) end)
    equal(pack(("abc"):gsub("%w", setmetatable({}, {__index = function(_, letter) return letter:upper() end}), 2)),
          {n = 2, "ABc", 2})
    equal(pack(("abc"):gsub("%w", {b = "B"})), {n = 2, "aBc", 3})
    fails("test:30: bad argument #2 to 'format'", function() string.format("%d", "x") end)
    fails("test:31: bad argument #1 to 'sort'", function() table.sort(1) end)
    fails("test:32: module 'absent' not found", function() require("absent") end)

    -- As many values as the library's own passes.
    local many = {}
    for i = 1, 7990 do many[i] = i end
    equal(pack(coroutine.resume(coroutine.create(function(...) return select("#", ...) end), unpack(many))),
          {n = 2, true, 7990})

    -- A __tostring may yield, and its errors and those of a replacement find the script by their level.
    local paused = coroutine.wrap(function()
      return tostring(setmetatable({}, {__tostring = function() return coroutine.yield("paused") end}))
    end)
    equal({paused(), paused("T")}, {"paused", "T"})
    local function raise(level) return function() error("raised", level) end end
    fails("test:46: raised", function() local _ = tostring(setmetatable({}, {__tostring = raise(2)})) end)
    fails("test:47: raised", function() local _ = ("x"):gsub("x", setmetatable({}, {__index = raise(3)})) end)
    fails("test:48: raised", function() local _ = ("x"):gsub("x", raise(3)) end)
    fails("test:49: raised", function() local _ = string.format("%s", setmetatable({}, {__tostring = raise(3)})) end)
    fails("test:50: raised", function() table.sort({1, 2}, raise(3)) end)

    -- A traceback shows the library's function and then the script, and nothing of ours between them.
    equal(("x"):gsub("x", debug.traceback):match("stack traceback:\n\t([^\n]*\n\t[^:]*)"),
          "[C]: in function 'gsub'\n\ttest")
    local pause = collectgarbage("setpause", 150)
    equal(collectgarbage("setpause", pause), 150)
    fails("test:58: bad argument #1 to 'collectgarbage' (invalid option 'often')", function()
      collectgarbage("often")
    end))lua");
}

TEST_F(BindingTest, AFinaliserThatRaisesAsACallIsMadeIsAScriptErrorOfThatCall) {
  Lamp& lamp = TheLamp();
  // Three finalisers that raise, each once. Interpreted, since the library itself may fail when a finaliser
  // raises on a compiled trace. Stopped, so that the collector runs where the binding steps it.
  Lua(R"(
    jit.off()
    collectgarbage("stop")
    got = 0
    lamp.onBytes = function(bytes) got = got + 1 end
    local function raise() error("finaliser raised") end
    for _ = 1, 3 do getmetatable(newproxy(true)).__gc = raise end)");
  std::vector<std::string> hooked;
  const auto listener =
      LuaState::errorHook.AddListener([&](const std::string& text) { hooked.push_back(text); });
  // More calls than finalisers, so that some calls get through even if all three raise during
  // calls.
  constexpr int kCalls = 6;
  for (int i = 0; i < kCalls; ++i) {
    // Each call pushes a 4 MiB buffer, enough for the binding to step the stopped collector, which
    // may then run a finaliser within the call.
    lamp.StartRoutine(SendBuffer(lamp));
    Frames();
  }
  // One error stands for one call that was not made, so their number gives the expected `got`:
  // with three of them, 6 - 3 = 3.
  const std::vector<std::string> failedCalls = TakeErrors();
  EXPECT_THAT(failedCalls, Not(IsEmpty()));
  // The rest raise wherever the collector runs them next.
  for (int i = 0; i < 3; ++i) LuaState::Main().Run("collectgarbage()", "collect");
  const std::vector<std::string> collected = TakeErrors();
  LuaState::errorHook.RemoveListener(listener);

  // Each error is logged once, with its traceback, and a call that it did not stop was made.
  std::vector<std::string> errors = failedCalls;
  // Put in the order in which they were raised, so that the list can be compared with what the
  // hook heard.
  errors.insert(errors.end(), collected.begin(), collected.end());
  EXPECT_EQ(errors.size(), 3u);
  for (const std::string& error : errors) {
    EXPECT_THAT(error, AllOf(HasSubstr("finaliser raised"), HasSubstr("stack traceback:")));
  }
  EXPECT_EQ(hooked, errors);
  EXPECT_EQ(Eval<int>("got"), kCalls - static_cast<int>(failedCalls.size()));
  // With the finalisers spent, one more call must get through, which shows that the errors left
  // nothing broken behind.
  Lua("collectgarbage('restart') jit.on()");
  lamp.StartRoutine(SendBuffer(lamp));
  Frames();
  EXPECT_EQ(Eval<int>("got"), kCalls + 1 - static_cast<int>(failedCalls.size()));
}

// The box that must trigger the step holds a single byte, so its own size cannot be the reason;
// the 3,000,000 bytes made inside the finaliser are. The first loop drops buffers until the first
// finaliser has run, which also shows that boxing alone moves the collector.
TEST_F(BindingTest, BuffersThatFinalisersMakeAreFollowedByTheNextStep) {
  // The engine steps the collector as buffers are boxed, and a finaliser that such a step runs boxes buffers
  // of its own without stepping again. Their bytes count at the next box after the step, which steps through
  // a whole collection of the small heap: a second finaliser runs then.
  Lua(R"lua(
    collectgarbage()
    local chunk, first, second = ("x"):rep(1000000), false, false
    getmetatable(newproxy(true)).__gc = function()
      for _ = 1, 3 do local made = ByteArray(chunk) end
      first = true
    end
    while not first do local dropped = ByteArray(chunk) end
    getmetatable(newproxy(true)).__gc = function() second = true end
    local box = ByteArray("z")
    assert(second, "the buffers that the finaliser made were not followed"))lua");
}

TEST_F(BindingTest, OtherThreadsAndClosedStatesAreRefused) {
  Lua("lamp.onAsk = function() return 1 end");
  Lamp& lamp = TheLamp();
  // The error is thrown to the calling thread. Joined at once, so the main thread does not touch
  // the lamp or the state meanwhile.
  std::thread([&] { EXPECT_THAT(ErrorOf([&] { lamp.onAsk(0, ""); }), HasSubstr("main thread")); }).join();

  CloseLua();
  Lua("lamp = nil");
  // The lamp lives in the scene and outlasts the script state, but its callback belongs to the
  // closed one. A script has run since the close, and still the old callback is not called: it
  // gives 0 and logs an error.
  EXPECT_EQ(lamp.onAsk(0, ""), 0);
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("closed")));
}

TEST_F(BindingTest, AScriptMayCloseTheStateThatItRunsIn) {
  // The callback closes the state while the script that called it is still running. The script
  // must finish all the same: 9 from the callback plus the serial of 7 is 16, with the serial read
  // after the close.
  TheLamp().onAsk = [this](int, const std::string&) {
    CloseLua();
    return 9;
  };
  EXPECT_EQ(Eval<int>("lamp:Ask() + lamp.serial"), 16);
  EXPECT_FALSE(LuaState::HasMain());
}

}  // namespace
}  // namespace quarn
