/*
 * Tests how the client starts: which content it accepts, how it sizes the screen, what it reports,
 * and how the splash, its repair button and restarts behave. Most tests pack a game into a scratch
 * folder, launch it in this process and look at the log, the scene and the Lua globals. `origin`
 * tells whether the packaged or the downloaded launcher ran. The last test runs the real program
 * instead, because it removes parts of the package.
 */
#include <filesystem>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/settings.h"
#include "engine/base/files.h"
#include "engine/scene/frame_loop.h"
#include "engine/scene/input.h"
#include "engine/scene/screen.h"
#include "engine/scene/time.h"
#include "src/content/app_config.h"
#include "src/script/lua_helper.h"
#include "src/ui/core/notch_adjust.h"
#include "src/ui/text/t_text.h"
#include "tests/support/packed_game.h"
#include "tests/support/programs.h"
#include "tests/support/report_server.h"
#include "tests/support/touch_test.h"

namespace quarn {
namespace {

using testing::Contains;
using testing::Not;

// Download packs its update into this folder, and a start that rejects the update empties it.
constexpr const char* kHotFolder = "data/616e64726f6964";
constexpr Vector2 kMiddle{450, 800};

/// Its repair button is in the middle of the screen.
constexpr const char* kSplash = R"({"name": "splash", "components": [
    {"type": "RectTransform"}, {"type": "Canvas"},
    {"type": "ReferGameObjects", "names": ["btn_fix"], "monos": [{"ref": "fix", "type": "TButton"}]}],
  "children": [{"name": "fix", "components": [
    {"type": "RectTransform", "sizeDelta": [200, 200]}, {"type": "Image"}, {"type": "TButton"}]}]})";

/// Launches a packed game in this process, as the host does.
class BeginTest : public TouchTest {
 protected:
  /// The package is 1.2.30, and its launcher sets `origin` to "package".
  void Pack(SourceFiles files = {}, const std::string& moreSettings = "") {
    // emplace does not replace an existing entry, so a test that brings its own launcher or
    // settings keeps them.
    files.emplace("scripts/launcher.lua", "origin = 'package'");
    // `moreSettings` is pasted in straight after the version, so it has to begin with a comma when
    // it is not empty.
    files.emplace("settings.json", R"({"version": "1.2.30")" + moreSettings + "}");
    PackGame(files, scratch / "app");
  }

  void Download(const std::string& contentVersion) {
    PackGame({{"scripts/launcher.lua", "origin = 'download'"},
              {"settings.json", fmt::format(R"({{"contentVersion": "{}"}})", contentVersion)}},
             scratch / kHotFolder, "--update");
  }

  // A test may pack again and launch several times in one process. The bundles, settings and
  // singletons of the launch before are therefore replaced or dropped before the scene is loaded
  // again, or the new start would work with old content. The ten frames give the start time to
  // reach the launcher.
  void Launch() {
    AssetBundle::Resources().Unload(true);
    Settings::Use(Settings::Read(scratch / "app"));
    SingtonMng::Destroy();
    FrameLoop::ReloadScene();
    Frames(10);
  }

  /// Counts the starts since the last call.
  auto Starts() {
    // Each start logs this line once, and the spelling has to match the logged text. Taking the
    // log also empties it, which is why a second call counts only later starts.
    return std::ranges::count_if(TakeLog(LogLevel::Info),
                                 [](const std::string& line) { return line.starts_with("SetResoulution"); });
  }

  // The frames after the click leave time for a restart that it sets off.
  void ClickRepair() {
    Click(kMiddle);
    Frames(10);
  }
};

TEST_F(BeginTest, ReportsTheFunnelInOrderAndRunsTheLauncherOverTheSplash) {
  ReportServer server;
  // This launcher replaces the default one and notes whether the splash is still alive when the
  // scripts begin. The two denied permissions are reported in the opposite order to their place in
  // the settings.
  Pack({{"assets/first_splash.json", kSplash},
        {"scripts/launcher.lua", "sawSplash = IsAlive(SceneObject.Find('first_splash'))"}},
       fmt::format(R"(, "reportHosts": ["{}"], "reportKey": "{}", "device": {{"deniedPermissions":
                     ["android.permission.WRITE_EXTERNAL_STORAGE", "android.permission.READ_PHONE_STATE"]}})",
                   server.url, ReportServer::kKey));
  Time::SetScale(0);  // A busy machine must not use up the time budget of a request.
  Launch();
  // The reports arrive over HTTP, so the test runs frames until seven are in instead of counting
  // on a number of frames.
  RunUntil([&] { return server.Events().size() >= 7; });
  EXPECT_THAT(server.Events(),
              ElementsAre("INIT 0", "READ_PHONE_STATE 100", "WRITE_EXTERNAL_STORAGE 100", "PLAY_SPLASH 500",
                          "ENTER_GAME 1000", "PLUGIN_FINISH 2000", "LUA_FINISH 2000"));
  Lua("assert(sawSplash)");
}

TEST_F(BeginTest, KeepsOnlyDownloadsThatBelongToThePackage) {
  Pack();
  // A download belongs to the package 1.2.30 if the first two numbers are equal and the third is
  // not lower. The numbers are not compared as text: 1.2.100 is accepted and 1.2.4 is not,
  // although text order would say the opposite.
  const std::pair<const char*, std::string> cases[] = {{"1.2.30", "download"},
                                                       {"1.2.100", "download"},
                                                       {"1.2.4", "package"},
                                                       {"1.3.31", "package"},
                                                       {"1.1.99", "package"}};
  for (const auto& [version, origin] : cases) {
    Download(version);
    Launch();
    EXPECT_EQ(Eval<std::string>("origin"), origin) << version;
    // A rejected download is also deleted, and the next check shows that this happens within the
    // same start, without a second one.
    EXPECT_EQ(ListFiles(scratch / kHotFolder).empty(), origin == "package") << version;
    EXPECT_EQ(Starts(), 1) << version;
  }
}

TEST_F(BeginTest, GoesOnWithPackagedContentThatIsStaleItself) {
  Pack({}, R"(, "contentVersion": "1.2.29")");
  Launch();
  Lua("equal(origin, 'package')");
  // Packaged content cannot be replaced by deleting a download, so the mismatch is logged once and
  // the launcher still runs.
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("1.2.29 does not belong to the package 1.2.30")));
}

TEST_F(BeginTest, ScalesLargeScreensDownAndMarksTallOnes) {
  Pack();
  // The sizes fit a scale of the larger of 900 / width and 1600 / height, but never above 1. For
  // 1536 by 2048 these are 0.586 and 0.781, and the larger gives 1200 by 1600. For 1920 by 1080
  // the larger is 1.48, so nothing changes. A height of twice the width is not yet marked as a
  // notch, while 1900 to 900 is.
  const struct {
    int width, height;
    const char* resolution;
    bool isNotch;
  } cases[] = {{720, 1280, "(720.0, 1280.0)", false},   {1080, 1920, "(900.0, 1600.0)", false},
               {1536, 2048, "(1200.0, 1600.0)", false}, {1920, 1080, "(1920.0, 1080.0)", false},
               {1080, 2160, "(900.0, 1800.0)", false},  {1440, 3040, "(900.0, 1900.0)", true}};
  for (const auto& [width, height, resolution, isNotch] : cases) {
    Screen::SetDisplaySize(width, height);
    Launch();
    EXPECT_THAT(TakeLog(LogLevel::Info), Contains(std::string("SetResoulution:") + resolution));
    // The log shows the sizes with a decimal and Screen gives whole numbers, so the ".0" is added
    // to compare the two.
    EXPECT_EQ(fmt::format("({}.0, {}.0)", Screen::Width(), Screen::Height()), resolution);
    EXPECT_EQ(NotchAdjust::isNotch, isNotch) << resolution;
  }
}

TEST_F(BeginTest, TheRepairButtonWipesBrokenDownloadsAfterFiveSeconds) {
  Pack({{"assets/first_splash.json", kSplash}});
  // The first file stands in the place of a downloaded launcher but holds no script, which causes
  // the error expected after the launch.
  const std::string downloads[] = {scratch.Write(JoinPath(kHotFolder, "6c61756e63686572.bytes"), "no script"),
                                   scratch.Write("data/download_tmp/part", ""),
                                   scratch.Write("data/sql_master/deep/db", "")};
  const std::string save = scratch.Write("data/save", "");
  Launch();
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("launcher")));

  // The click before the five seconds are up does nothing, so the single start counted after it is
  // the launch itself. After 0.4 seconds more the button works, and the next count of one is the
  // restart.
  RunFor(4.4f);
  ClickRepair();
  EXPECT_EQ(Starts(), 1);
  RunFor(0.4f);
  ClickRepair();
  EXPECT_EQ(Starts(), 1);
  Lua("equal(origin, 'package') equal(SceneObject.Find('first_splash/fix'), nil)");
  for (const std::string& path : downloads) EXPECT_FALSE(FileExists(path)) << path;
  // The repair removes downloads and temporary files, but leaves the player's other data alone.
  EXPECT_TRUE(FileExists(save));
}

TEST_F(BeginTest, ASplashThatIsGoneOrHasNoButtonHoldsNothingUp) {
  Pack({{"assets/first_splash.json", kSplash},
        {"scripts/launcher.lua", "SceneObject.Destroy(SceneObject.Find('first_splash'))"}});
  // The launcher destroys the splash at once. Six seconds take the test past the moment when the
  // repair button would appear.
  Launch();
  RunFor(6);

  // This splash has no list of references to find the button in. The start logs that one error and
  // still reaches the launcher. As the errors are taken only at the end, the single entry also
  // shows that the first half logged none.
  Pack({{"assets/first_splash.json", R"({"name": "plain"})"}});
  Launch();
  Lua("equal(origin, 'package')");
  EXPECT_THAT(TakeErrors(), ElementsAre(HasSubstr("btn_fix")));
}

TEST_F(BeginTest, RestartsLeaveNothingBehind) {
  Pack({{"assets/first_splash.json", kSplash}});
  Launch();
  const size_t objects = LiveObjectCount();
  // The restarts follow each other after 2, 3, 4 and 5 frames, so they can cut a start short at
  // different points. The 11 frames after the last one let it finish, and only then are the
  // objects compared with those of the first launch.
  for (int framesUntilRestart : {1, 2, 3, 4, 10}) {
    LuaHelper::ReStart();
    Frames(1 + framesUntilRestart);
  }
  Lua("equal(origin, 'package')");
  EXPECT_EQ(LiveObjectCount(), objects);
}

TEST_F(BeginTest, AHandlerMayRestartTheClientInTheMiddleOfAGesture) {
  // The pad is 600 wide, so the drag from x 450 to 550 stays on it and the release could still
  // count as a click. `restart` builds a long string after asking for the restart, so the handler
  // goes on running in the old scripts. The small `fix` button is there because a start without
  // one logs an error.
  Pack({{"assets/first_splash.json", R"({"name": "splash", "components": [
           {"type": "RectTransform"}, {"type": "Canvas"},
           {"type": "ReferGameObjects", "names": ["btn_fix"], "monos": [{"ref": "fix", "type": "TButton"}]}],
         "children": [
           {"name": "fix", "components": [{"type": "RectTransform"}, {"type": "TButton"}]},
           {"name": "pad", "components": [{"type": "RectTransform", "sizeDelta": [600, 600]}, {"type": "TImage"},
             {"type": "TButton"}, {"type": "ButtonScale"}, {"type": "DragHandler"}, {"type": "PointerHandler"}]}]})"},
        {"scripts/launcher.lua", R"(
           local pad = SceneObject.Find("first_splash/pad")
           button, drag, pointer = pad:GetComponent(TButton), pad:GetComponent(DragHandler), pad:GetComponent(PointerHandler)
           pointer.longClickButton = button
           clicks = 0
           button.onClick:AddListener(function() clicks = clicks + 1 end)
           function restart() LuaHelper.ReStart() return string.rep("still running", 100) end)"}});
  Launch();
  // The counts in the loop are taken after a click, so this one is too. The call to Starts below
  // then throws away the launch's own log line.
  Click(kMiddle);
  const size_t objects = LiveObjectCount();
  Starts();

  // Each entry ties the restart to a different step of the same gesture: entering, pressing,
  // holding, dragging or letting go. The restart runs the launcher anew, so the wiring is gone
  // before the next entry.
  for (const char* wiring :
       {"pointer.onPointerEnter = restart", "pointer.onPointerDown = restart",
        "pointer.onLongClick:AddListener(restart)", "drag.onBeginDrag = restart", "drag.onDrag = restart",
        "pointer.onPointerUp = restart", "button.onClick:AddListener(restart)", "drag.onEndDrag = restart"}) {
    SCOPED_TRACE(wiring);
    Lua(wiring);
    const Vector2 end = kMiddle + Vector2{100, 0};
    Press(kMiddle);
    // The hold is there for the long click, which has to come before the finger moves.
    RunFor(0.3f);
    MoveTo(end);
    Frames(10);
    Release(end);
    Frames(10);
    EXPECT_EQ(Starts(), 1);

    // The old gesture clicks nothing in the new scene, which takes a new one.
    Lua("equal(clicks, 0)");
    Click(kMiddle);
    Lua("equal(clicks, 1)");
    EXPECT_EQ(LiveObjectCount(), objects);

    // The rest of the frame's events may still ask for functions of the old scripts, which are refused.
    EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("closed")));
  }
}

TEST_F(BeginTest, TheVersionLabelShowsWhatIsKnownOfTheContent) {
  const std::pair<const char*, const char*> cases[] = {
      {nullptr, "v1.0.0"}, {"1.0.57", "v1.0.0(57)"}, {"1.0.8.9", "v1.0.0(8)"}, {"1.0", "v1.0.0"}};
  for (const auto& [content, label] : cases) {
    if (content) {
      AppConfig::instance = &Create<AppConfig>();
      AppConfig::instance->version = content;
    }
    Build(R"({"name": "version", "components": [{"type": "RectTransform"}, {"type": "TText"},
              {"type": "ShowVersionText", "label": {"ref": "", "type": "TText"}}]})");
    Frames();
    EXPECT_EQ(Eval<std::string>("version:GetComponent(TText).text"), label);
  }
}

TEST_F(BeginTest, ARestartForgetsTheOldScriptsLocalisation) {
  Pack();
  Launch();
  // The function belongs to the Lua state of this launch but is kept in a C++ static, so the next
  // launch has to clear it.
  Lua("TText.getValueFunc = string.upper");
  Launch();
  EXPECT_FALSE(TText::getValueFunc);
}

TEST(BrokenPackageTest, SaysWhatIsMissingAndGoesAsFarAsItCan) {
  // The first case is the control: no file has the name "nothing", so the package stays whole and
  // no error may be logged. Only the missing macro.bytes keeps the launcher from running.
  const struct {
    const char *missing, *error;
    bool launches;
  } cases[] = {{"nothing", nullptr, true},
               {"616e64726f6964/66697273745f73706c617368.ab", "can't be loaded", true},
               {"616e64726f6964/617070636f6e666967.ab", "Can not read app config", true},
               {"macro.bytes", "macro.bytes", false}};
  for (const auto& [missing, error, launches] : cases) {
    const ScratchFolder scratch;
    SourceFiles files{{"scripts/launcher.lua", "print('launched')"}};
    if (error) files["assets/first_splash.json"] = kSplash;
    PackGame(files, scratch / "app");
    // Removing a file that does not exist is not an error here, which the control relies on.
    std::filesystem::remove(JoinPath(scratch / "app", missing));

    const ProgramResult run = RunCommand(
        fmt::format("cd {} && quarn app --data data --headless --step 0.02 --frames 10", scratch / ""));
    EXPECT_EQ(run.exitCode, launches ? 0 : 1) << missing;
    EXPECT_EQ(run.out, launches ? "launched\n" : "") << missing;
    // The line break put in front lets the search for "\nE " also find an error on the very first
    // line.
    EXPECT_THAT("\n" + run.err,
                error ? testing::Matcher<std::string>(HasSubstr(error)) : Not(HasSubstr("\nE ")));
  }
}

}  // namespace
}  // namespace quarn
