/*
 * Packs small games with `quarn-pack` and runs them with `quarn` as separate processes, then
 * judges them by their output, their error log and their exit code. Each test writes its sources
 * into a scratch folder, and the commands run from there with relative paths. The data folder
 * outlives a run, so a later run in the same test sees what an earlier one left, unless the test
 * removes it. Several tests lower the stack limit in a subshell to check that deep nesting ends as
 * a script error and not as a crash.
 */
#include <gmock/gmock.h>

#include <filesystem>

#include "engine/base/error.h"
#include "engine/base/files.h"
#include "engine/render/bitmap.h"
#include "tests/support/programs.h"
#include "tests/support/scratch_folder.h"

namespace quarn {
namespace {

using testing::AllOf;
using testing::ContainsRegex;
using testing::HasSubstr;
using testing::Not;

class ScriptHostTest : public testing::Test {
 protected:
  // The change of folder lets commands name `game`, `app`, `data` and the input file relative to
  // the scratch folder.
  ProgramResult Shell(const std::string& command) const {
    return RunCommand(fmt::format("cd {} && {}", scratch / "", command));
  }

  // If packing fails, nothing is run and the result is the packer's own. Otherwise the game gets
  // ten frames of a fixed 0.02 seconds unless it quits sooner. The game is packed anew at each
  // call, but `data` is kept.
  ProgramResult PackAndRun(const std::string& options = "") const {
    return Shell("quarn-pack game app && quarn app --data data --headless --step 0.02 --frames 10 " +
                 options);
  }

  // The test framework makes a new fixture for each test, so no test sees another's files.
  const ScratchFolder scratch;
};

TEST_F(ScriptHostTest, RunsMacroThenLauncherAndPrefersDownloadedScripts) {
  // The macro runs before RELEASE is set, so it records "nil", while the launcher already finds
  // true.
  scratch.Write("game/macro.lua", "BEFORE = tostring(RELEASE)");
  scratch.Write("game/scripts/launcher.lua", "print(BEFORE, RELEASE, require('a.b')) App.Quit(7)");
  scratch.Write("game/scripts/a/b.lua", "return 'packaged'");
  const ProgramResult first = PackAndRun();
  EXPECT_EQ(first.out, "nil\ttrue\tpackaged\n") << first.err;
  EXPECT_EQ(first.exitCode, 7);

  // "return 'hot'" under the default key "PEMTOK".
  scratch.Write("data/616e64726f6964/612e62.bytes", "\x22\x20\x39\x21\x3d\x25\x70\x62\x25\x3b\x3b\x6c");
  // The game still packs its own a/b.lua, which returns "packaged"; the copy in the data folder
  // wins over it.
  EXPECT_EQ(PackAndRun().out, "nil\ttrue\thot\n");
}

TEST_F(ScriptHostTest, RunTimeErrorsAreLoggedAndTheNextStepStillRuns) {
  scratch.Write("game/macro.lua", "error('in the macro')");
  scratch.Write("game/scripts/launcher.lua", "print('launched') require('lost')");
  const ProgramResult result = PackAndRun();
  // The launcher runs in spite of the macro's error, and keeps what it printed before its own.
  // Both errors reach the log, and the exit code becomes 1.
  EXPECT_EQ(result.out, "launched\n");
  EXPECT_THAT(result.err, HasSubstr("E tmp:1: in the macro"));
  EXPECT_THAT(result.err, HasSubstr("module 'lost' not found"));
  EXPECT_EQ(result.exitCode, 1);
}

TEST_F(ScriptHostTest, ARunWhoseStartFailsEndsWithOneUnlessTheGameAsksForACode) {
  // Fails at the first start, which the data folder then remembers, and not at the start after the restart.
  constexpr const char* kFailsOnce = R"(
    local mark = App.dataFolder .. "/started"
    if not io.open(mark) then
      io.open(mark, "w"):close()
      LuaHelper.ReStart()
      error("at first")
    end
    print("started again"))";
  // A case that gives no settings gets an empty object. The code passed to App.Quit wins over a
  // later error, so the third case ends with 3 and not 1. In the fourth, the restart was asked for
  // before the error and still happens, and the good second start brings the code back to 0.
  const struct {
    const char* macro;
    const char* launcher;
    int exitCode;
    const char* settings = "{}";
  } cases[] = {
      {"", "local x = nil x.y = 1", 1},
      {"error('in the macro')", "", 1},
      {"", "App.Quit(3) error('after the quit')", 3},
      {"", kFailsOnce, 0},
      {"", "", 0},
      // The start-up fails before the scripts.
      {"", "", 1, R"({"version": "1.0.x"})"},
  };
  for (const auto& [macro, launcher, exitCode, settings] : cases) {
    scratch.Write("game/macro.lua", macro);
    scratch.Write("game/scripts/launcher.lua", launcher);
    scratch.Write("game/settings.json", settings);
    // kFailsOnce leaves a marker file in the data folder. Without this removal, a marker from an
    // earlier run would make it start well at once.
    std::filesystem::remove_all(scratch / "data");
    const ProgramResult result = PackAndRun();
    EXPECT_EQ(result.exitCode, exitCode) << launcher << settings << result.err;
    // This compares pointers, which is enough because the case holds the very pointer that
    // kFailsOnce is.
    if (launcher == kFailsOnce) {
      EXPECT_EQ(result.out, "started again\n");
    }
  }
}

TEST_F(ScriptHostTest, ATracebackReadsTheSameRunAfterRun) {
  // The engine's own frames, whose addresses change from run to run, are in neither traceback.
  scratch.Write("game/scripts/launcher.lua", R"lua(local n = 0
LuaHelper.ListenUpdate(function()
  n = n + 1
  if n == 2 then print(debug.traceback("seen")) local t = nil; t.x = 1 end
end))lua");
  const ProgramResult first = PackAndRun();
  EXPECT_EQ(first.out, "seen\nstack traceback:\n\tlauncher:4: in function <launcher:2>\n");
  EXPECT_THAT(first.err, HasSubstr("\nE launcher:4: attempt to index local 't' (a nil value)\n"
                                   "  stack traceback:\n  \tlauncher:4: in function <launcher:2>\n"));
  EXPECT_THAT(first.err, Not(HasSubstr("[C]")));
  // The whole error log is compared as well, so a single address or other changing value in it
  // would fail the test.
  const ProgramResult second = PackAndRun();
  EXPECT_EQ(second.out, first.out);
  EXPECT_EQ(second.err, first.err);
}

TEST_F(ScriptHostTest, TheReadmesFirstGameRunsOnAQuarterMegabyteOfMainStack) {
  const std::string readme = ReadFile(RepositoryPath("README.md"));
  // The search starts at the heading, so it finds the first Lua block after it. The 7 skips the
  // fence's own characters: three backticks, "lua" and the line break.
  const size_t start = readme.find("```lua\n", readme.find("## A first game")) + 7;
  scratch.Write("game/scripts/launcher.lua", readme.substr(start, readme.find("```", start) - start));
  // ulimit counts in KiB. The parentheses keep the limit to the subshell, so the packer runs with
  // the usual stack and only the game has 256 KiB.
  const ProgramResult result =
      Shell("quarn-pack game app && (ulimit -s 256 && quarn app --data data --headless --frames 30)");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  // Errors are logged as lines that begin with "E ", and the pattern finds one at the start of the
  // log or after any line break.
  EXPECT_THAT(result.err, Not(ContainsRegex("(^|\n)E ")));
}

// `walk` counts how many of the four walks are refused, and its assert lets no other error pass
// than the one about the stack. `dive` calls itself through string.gsub and stores a new count at
// each level before going deeper, so `last` ends up with the count from the deepest level that
// finished its walks.
TEST_F(ScriptHostTest, DeeplyNestedDataWithLittleStackLeftIsAScriptError) {
  // The walks of data nested 20 deep where the stack has room, and through string.gsub until the room ends,
  // of data nested as deep as they allow; then copies of folders 20 and 700 deep.
  scratch.Write("game/scripts/launcher.lua", R"lua(
    local walks = {
      function(depth)
        local nested = {}
        for _ = 1, depth do nested = {nested} end
        LuaJson.ParseTable(nested)
        LuaJson.encode({nested})
      end,
      function(depth) LuaJson.decode(('{"a":'):rep(depth) .. '1' .. ('}'):rep(depth)) end,
      function(depth) LuaJson.decode('{"a":' .. ('['):rep(depth - 1) .. '1' .. (']'):rep(depth - 1) .. '}') end,
      function(depth)
        local root = SceneObject("root")
        local last = root
        for _ = 2, depth do
          local child = SceneObject("child")
          child.transform:SetParent(last.transform, false)
          last = child
        end
        SceneObject.Instantiate(root)
      end,
    }
    local function walk(depth)
      local refused = 0
      for _, go in ipairs(walks) do
        local walked, err = pcall(go, depth)
        if not walked then
          assert(err:find("stack overflow (the C stack is nearly full)", 1, true), err)
          refused = refused + 1
        end
      end
      return refused
    end
    local first, last = walk(20), nil
    local function dive(s)
      last = walk(250)
      return (s:gsub(".", dive))
    end
    print(pcall(dive, "x"))
    print(first, last)

    local copies = {}
    for _, depth in ipairs({20, 700}) do
      local folder = App.dataFolder .. "/nest" .. depth
      assert(LuaHelper.CheckDirectory(folder .. ("/a"):rep(depth), false))
      copies[#copies + 1] = LuaHelper.CopyDirectory(folder, folder .. "-copy")
    end
    print(copies[1], copies[2])
    App.Quit(0))lua");
  const ProgramResult result =
      Shell("quarn-pack game app && (ulimit -s 256 && quarn app --data data --headless --frames 3)");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_THAT(result.out, HasSubstr("false\tlauncher:36: stack overflow (the C stack is nearly full)\n0\t4\n"
                                    "true\tfalse\n"));
  // The refused copy gives the script only false, so its reason has to be looked for in the log.
  EXPECT_THAT(result.err, ContainsRegex("(^|\n)E [^\n]*stack overflow \\(the C stack is nearly full\\)"));
}

TEST_F(ScriptHostTest, TheHeavyBoundCallsReturnAtTheDeepestNestingThatTheStackLetsIn) {
  // Each call is made where a script has the least room left: callbacks, some 1.5 KiB a level, nest to the
  // end of the room, and then the deepest of them that lets in a level of string.gsub, which keeps 9 KiB
  // below its check, makes the call inside that. The calls: reading the manifest's bundle, checking the files
  // against it, parsing JSON (whose walk into tables is then refused), decoding pictures, rendering glyphs
  // for an input field, decoding a sound from a bundle read as it came, opening the mixer to play it, and
  // compiling a program to draw a cloud's mask. The driver's cache of programs is off, so that the program is
  // compiled there in every run, as on a first run.
  scratch.Write("game/settings.json", R"({"version": "1.2.3"})");
  // The sizes and lengths of these files return in the expected output: 0.25 for the sound, 30 for
  // the picture's width and 40 for the drawing's.
  scratch.Write("game/assets/tone.ogg", ReadFile(RepositoryPath("tests/engine/audio/tone.ogg")));
  scratch.Write("data/picture.png", Bitmap(30, 20, {200, 10, 10, 255}).EncodePng());
  scratch.Write(
      "data/drawing.svg",
      R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="24"><rect width="40" height="24"/></svg>)");
  // The listener flips the toggle again, which calls the listener again, until a level is refused.
  // On the way back out, each level tries string.gsub with the call inside until one gets in. The
  // answer it stores stops the levels further out from making the call again. Earlier listeners
  // are removed first, so that only the current call is tried.
  scratch.Write("game/scripts/launcher.lua", R"lua(
    local toggle = SceneObject("toggle", RectTransform):AddComponent(Toggle)
    local function atTheDeepest(call)
      local answer
      toggle.onValueChanged:RemoveAllListeners()
      toggle.onValueChanged:AddListener(function()
        local nested, text = pcall(function() toggle.isOn = not toggle.isOn end)
        if not nested and not answer then
          assert(text:find("stack overflow (the C stack is nearly full)", 1, true), text)
        end
        if not answer then pcall(string.gsub, "x", "x", function() answer = {pcall(call)} end) end
      end)
      toggle.isOn = not toggle.isOn
      return unpack(answer)
    end

    local label = SceneObject("label", RectTransform)
    label.transform.sizeDelta = Vector2(300, 80)
    local fieldObject = SceneObject("field", RectTransform)
    label.transform:SetParent(fieldObject.transform, false)
    local field = fieldObject:AddComponent(InputField)
    field.textComponent = label:AddComponent(Text)
    local source = SceneObject("speaker"):AddComponent(AudioSource)
    local cloud = SceneObject("cloud", RectTransform):AddComponent(MapCloud)
    local shown, hidden = MapCloudDataItem(), MapCloudDataItem()
    shown.uv0, shown.vert = Rect(0, 0, 0.5, 0.5), Rect(0.5, 0.5, 0.5, 0.5)
    cloud.items = {hidden, shown}
    local records = {}
    for i = 1, 500 do records[i] = {name = "record" .. i, value = i / 4, flags = {true, false}} end
    local json = LuaJson.encode({records = records})
    local picture, drawing = App.dataFolder .. "/picture.png", App.dataFolder .. "/drawing.svg"

    local function run(bundle)
      local calls = {
        {"reads a bundle", function() AppConfig.Init() return AppConfig.instance.version end},
        {"verifies the assets", function() return AppConfig.VerifyAssets(App.appFolder) end},
        {"decodes JSON", function() return LuaJson.decode(json) end},
        {"loads a picture", function() return Loader.BlockLoadTexture(picture).width end},
        {"loads a drawing", function() return Loader.BlockLoadTexture(drawing).width end},
        {"renders glyphs", function() field.text = "Quarn 你好" return field.text end},
        {"decodes a sound", function() return bundle:LoadAsset("tone").length end},
        {"plays a sound", function()
          source.clip = bundle:LoadAsset("tone")
          source:Play()
          return source.isPlaying
        end},
        {"draws a mask", function() cloud:SetAlpha(0, 0.5, true) return RenderStats.drawCalls end},
      }
      for _, call in ipairs(calls) do
        local returned, result = atTheDeepest(call[2])
        print(call[1], returned, result)
      end
      App.Quit(0)
    end
    HTTPLoader.LoadAssetBundle({"file://" .. App.appFolder .. "/616e64726f6964"}, "746f6e65.ab", run,
                               function() App.Quit(3) end))lua");
  // There is no frame limit, because the script ends the run itself: with 0 after the last call,
  // or with 3 if the bundle does not load.
  const ProgramResult result = Shell(
      "quarn-pack game app && (ulimit -s 256 && MESA_SHADER_CACHE_DISABLE=true quarn app --data data "
      "--headless --step 0.02)");
  EXPECT_EQ(result.exitCode, 0) << result.err;
  EXPECT_EQ(result.out,
            "reads a bundle\ttrue\t1.2.3\n"
            "verifies the assets\ttrue\ttrue\n"
            "decodes JSON\tfalse\tlauncher:11: LuaJson.decode: stack overflow (the C stack is nearly full)\n"
            "loads a picture\ttrue\t30\n"
            "loads a drawing\ttrue\t40\n"
            "renders glyphs\ttrue\tQuarn 你好\n"
            "decodes a sound\ttrue\t0.25\n"
            "plays a sound\ttrue\ttrue\n"
            "draws a mask\ttrue\t1\n");
  // The scripts catch the refusals with pcall, so a line in the log would mean that one got past
  // them or that a call failed on its own.
  EXPECT_THAT(result.err, Not(ContainsRegex("(^|\n)E ")));
}

TEST_F(ScriptHostTest, TheProgramsTellBadArgumentsFromFailures) {
  scratch.Write("game/scripts/launcher.lua", "");
  scratch.Write("input.txt", "1 down 0 10 10\n2 wiggle");
  // The message has to give the line in the input file, here the second. This run also packs
  // `app`, which the cases below need: without it, `quarn app --step -1` could fail for want of a
  // game and not for its argument.
  EXPECT_THAT(PackAndRun("--input input.txt").err, HasSubstr("input.txt:2: there is no action \"wiggle\""));
  EXPECT_THAT(Shell("quarn --help").out,
              AllOf(HasSubstr("FRAME down|move|up|cancel FINGER X Y"), HasSubstr("with 2 for bad arguments"),
                    HasSubstr("fails before the scripts")));

  // Bad or missing arguments end with 2, and a folder that does not exist ends with 1.
  const std::pair<const char*, int> cases[] = {
      {"quarn --help", 0},  {"quarn", 2},           {"quarn app --screen 0x5", 2}, {"quarn app --step -1", 2},
      {"quarn nowhere", 1}, {"quarn-pack game", 2}, {"quarn-pack nowhere out", 1}};
  for (const auto& [command, exitCode] : cases) EXPECT_EQ(Shell(command).exitCode, exitCode) << command;
}

// newproxy(true) gives an object with a metatable of its own, whose __gc the collector calls. As
// each finaliser makes a successor, there is always another one to collect. `depth` rises on entry
// and falls on exit, so `deepest` is above 1 only if a finaliser ran inside another.
TEST_F(ScriptHostTest, FinalisersThatHoldBuffersDoNotNestThroughTheCollectorsSteps) {
  // Each finaliser makes another object like itself, and two buffers that make the engine step the
  // collector as they are boxed; so does the buffer that each frame makes.
  constexpr const char* kChain = R"lua(
    local depth, deepest, made, frames = 0, 0, 0, 0
    local text = ("x"):rep(1100000)
    local function finalise()
      -- Ended, so that the state can close.
      if frames == 40 then return end
      depth = depth + 1
      deepest = math.max(deepest, depth)
      made = made + 1
      getmetatable(newproxy(true)).__gc = finalise
      local held = {ByteArray(text), ByteArray(text)}
      depth = depth - 1
    end
    getmetatable(newproxy(true)).__gc = finalise
    LuaHelper.ListenUpdate(function()
      frames = frames + 1
      local box = ByteArray(text)
      if frames == 40 then
        print(deepest, made > 10, frames)
        App.Quit(0)
      end
    end))lua";
  // The chain's text begins with a line break, so the jit call in front of it stands on a line of
  // its own.
  for (const char* jit : {"jit.off()", "jit.on()"}) {
    SCOPED_TRACE(jit);
    scratch.Write("game/scripts/launcher.lua", std::string(jit) + kChain);
    std::filesystem::remove_all(scratch / "data");
    const ProgramResult result =
        Shell("quarn-pack game app && (ulimit -s 1024 && quarn app --data data --headless --step 0.02)");
    EXPECT_EQ(result.exitCode, 0) << result.err;
    // One finaliser inside another is accepted, but a third level is not. The "true" shows that
    // more than ten finalisers ran to their last steps, so the depth was really put to the test.
    EXPECT_THAT(result.out, ContainsRegex("^[12]\ttrue\t40\n$"));
    EXPECT_THAT(result.err, Not(ContainsRegex("(^|\n)E ")));
  }
}

}  // namespace
}  // namespace quarn
