/*
 * Runs scripts against the engine's `LuaHelper` table, mostly inside the test's own process, and
 * checks the answers in Lua with helpers such as `equal` and `fails`. Input tests post an event
 * and then step frames, because listeners are called while a frame runs. The test of a full
 * restart packs a small game instead, runs it as a separate program and judges it by what it
 * prints.
 */
#include <cstdlib>
#include <ctime>

#include "engine/device/clipboard.h"
#include "engine/scene/input.h"
#include "tests/support/engine_test.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"

namespace quarn {
namespace {

class LuaHelperTest : public EngineTest {
 protected:
  // The event reaches the listeners only when a frame runs, and that frame also calls the update
  // listeners: Escape and then Enter record "eu" and "nu".
  void Press(Key key) {
    Input::Post({.kind = InputEvent::Kind::Key, .key = key});
    Frames();
  }
};

TEST_F(LuaHelperTest, KeysComeBeforeTheUpdatesAndAreSilentWhileTheInputIsClosed) {
  Lua(R"(
    calls = ""
    local function note(letter) return function() calls = calls .. letter end end
    LuaHelper.ListenUpdate(note("u")) LuaHelper.ListenEnter(note("n"))
    LuaHelper.ListenEsc(note("e")) LuaHelper.ListenEsc(function() LuaHelper.ListenEsc(note("+")) end)
  )");
  Press(Key::Escape);
  Press(Key::Enter);
  Lua("equal(calls, 'eunu') LuaHelper.CloseInput() LuaHelper.CloseInput() assert(not "
      "EventSystem.current.enabled)");
  Press(Key::Escape);
  Press(Key::Enter);
  // One OpenInput undoes two CloseInput calls, so closings are not counted.
  Lua("equal(calls, 'eunuuu') LuaHelper.OpenInput() assert(EventSystem.current.enabled)");
  // The listener that the first Escape registered was not called for that same press. It adds its
  // one "+" here, while the listener that this press registers has to wait in turn.
  Press(Key::Escape);
  Lua("equal(calls, 'eunuuue+u')");
}

TEST_F(LuaHelperTest, WithoutAMainCameraARestartFailsAndDestroysNothing) {
  Lua("frames = 0 LuaHelper.ListenUpdate(function() frames = frames + 1 end) fails('Main Camera', "
      "LuaHelper.ReStart)");
  // The failed restart must leave the update listener registered, so both of these frames still
  // count.
  Frames(2);
  Lua("equal(frames, 2)");
}

TEST_F(LuaHelperTest, ARestartRunsTheLauncherInANewStateAndKeepsTheStatics) {
  PackGame({{"scripts/launcher.lua", R"(
    print(LuaHelper.isSimualteWeakNet, leftOver, SceneObject.Find("old"))
    if LuaHelper.isSimualteWeakNet then return end
    LuaHelper.isSimualteWeakNet, leftOver = true, SceneObject("old")
    LuaHelper.MarkReStart()
    LuaHelper.ListenUpdate(function()
      print("update")
      Loader.LoadAsset("note", function() print("stale") end, function() print("stale") end)
    end)
  )"},
            {"assets/note.txt", ""}},
           scratch / "game");
  // The first start prints the defaults, runs one update and restarts. The second finds the static
  // still true, but neither the global nor the scene object. The load begun in the update would
  // print "stale" if its callbacks outlived the old state.
  const ProgramResult run = RunCommand(fmt::format("quarn {} --data {} --headless --step 0.02 --frames 12",
                                                   scratch / "game", scratch / "data"));
  EXPECT_EQ(run.out, "false\tnil\tnil\nupdate\ntrue\tnil\tnil\n") << run.err;
}

TEST_F(LuaHelperTest, ValuesAndBits) {
  // POSIX counts the offset westwards, so this zone is eight hours ahead of UTC, and
  // GetMillisecond is expected to follow local time. The C library rereads the variable in tzset.
  setenv("TZ", "EAST-8", 1);
  tzset();
  Clipboard::SetText("copied");
  // Shift counts wrap at 32: 33 shifts by 1, and -1 shifts by 31, giving -2^31. SetBit takes the
  // value before the bit's index, and a value of 2 clears the bit, so 15 loses bit 3 and becomes
  // 7. The code -255 is taken as 16 bits, 0xFF01, the full-width exclamation mark.
  Lua(R"(
    local H = LuaHelper
    near(H.GetMillisecond(), (os.time() + 8 * 3600) * 1000, 5000)
    equal({H.GetBit(-1, 31), H.BitSHR(-8, 1), H.BitSHL(1, 33), H.BitSHL(1, -1)}, {1, -4, 2, -2 ^ 31})
    equal({H.SetBit(0, 1, 3), H.SetBit(15, 2, 3), H.BitNOT(0)}, {8, 7, -1})
    equal({H.BitOR(12, 10), H.BitXOR(12, 10), H.BitAND(12, 10)}, {14, 6, 8})
    equal({H.ConvertUnicodeToString(0x4E2D), H.ConvertUnicodeToString(-255)}, {"中", "！"})
    equal(H.GetClipBoardString(), "copied")
    fails("no manifest", H.GetAllMediators)
  )");
}

TEST_F(LuaHelperTest, ALayerIsSetOnTheWholeTreeBelowInactivePartsIncluded) {
  // The root becomes a Lua global under its own name. The lists compared below give the layers of
  // top, off, deep and on, in that order.
  Build(R"({"name": "top", "children": [{"name": "off", "active": false, "children": [{"name": "deep"}]},
                                       {"name": "on"}]})");
  // Among the default layer names, "UI" is number 1 and "Battle" number 4.
  Lua(R"(
    local off = top.transform:GetChild(0)
    local function layers()
      return {top.layer, off.object.layer, off:GetChild(0).object.layer, top.transform:GetChild(1).object.layer}
    end
    LuaHelper.SetLayer(off, "Battle")
    equal(layers(), {0, 4, 4, 0})
    LuaHelper.SetLayer(top.transform, "UI")
    equal(layers(), {1, 1, 1, 1})
    fails("no layer", function() LuaHelper.SetLayer(top.transform, "lost") end)
    equal(layers(), {1, 1, 1, 1}))");
}

TEST_F(LuaHelperTest, PathsAndFiles) {
  scratch.Write("data/from/a/kept", "");
  scratch.Write("data/from/a/kept.meta", "");
  // Deleting a file that is already gone succeeds as long as its folder exists. A missing folder,
  // or a path that is itself a folder, gives false and one logged error each.
  Lua(R"(
    local H, data = LuaHelper, App.dataFolder
    equal({H.PathCombine("a\\b", "c"), H.PathCombine("a", "/b"), H.GetPathFileName("a/b.c")}, {"a/b/c", "/b", "b.c"})
    assert(H.CopyDirectory(data .. "/from", data .. "/to"))
    assert(H.FileExists(data .. "/to/a/kept") and not H.FileExists(data .. "/to/a/kept.meta"))
    assert(H.FileDelete(data .. "/to/a/kept") and H.FileDelete(data .. "/to/a/kept"))
    assert(not H.FileDelete(data .. "/lost/file") and not H.FileDelete(data .. "/to/a"))
    assert(H.DirectoryExists(data .. "/to/a") and not H.FileExists(data .. "/to/a/kept"))
  )");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("lost/file"), HasSubstr("to/a")));
}

TEST_F(LuaHelperTest, GzipGivesExactlyItsBytesOrFails) {
  // CompressGZipString packs the text as little-endian UTF-16, so "a中" unpacks to the bytes 97, 0,
  // 45, 78. The last argument of DecompressGZipBuffer is a limit: 1000 bytes fit in 1000, but a
  // limit of 999 raises an error instead of cutting the data short.
  Lua(R"(
    local H = LuaHelper
    for _, text in ipairs({"", "a", "中文 😀", ("long "):rep(50000)}) do
      equal(H.DecompressGZipString(H.CompressGZipString(text)), text)
      equal(H.DecompressGZipBufferToString(H.CompressGZipStringToBuffer(text, 9, 100), 1e6), text)
    end
    equal(tostring(H.DecompressGZipBuffer(H.CompressGZipString("a中"), 100)), "a\0\45\78")
    local packed = H.CompressGZipBuffer(ByteArray(("x"):rep(1000)), 6, 0)
    equal(#H.DecompressGZipBuffer(packed, 1000), 1000)
    fails("gzip", function() H.DecompressGZipBuffer(packed, 999) end)
    fails("gzip", function() H.DecompressGZipString("not gzip") end)
  )");
}

}  // namespace
}  // namespace quarn
