// The packed sample against the dev server, as a player would meet it.

#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <thread>

#include "engine/assets/asset_bundle.h"
#include "engine/assets/authored_reader.h"
#include "engine/assets/settings.h"
#include "engine/base/files.h"
#include "engine/base/strings.h"
#include "engine/reflect/json.h"
#include "engine/render/render_stats.h"
#include "engine/scene/app.h"
#include "src/content/app_config.h"
#include "src/script/lua_helper.h"
#include "tests/support/child_process.h"
#include "tests/support/pixel_test.h"
#include "tests/support/programs.h"
#include "tests/support/report_server.h"

namespace quarn {
namespace {

constexpr const char* kScreens[] = {"map",  "battle", "hero",    "ranking",
                                    "chat", "fair",   "gallery", "settings"};

/// The rest of each line that begins with `prefix`.
std::vector<std::string> LinesAfter(std::string_view prefix, std::string_view text) {
  std::vector<std::string> lines;
  for (std::string_view line : Split(text, '\n')) {
    if (line.starts_with(prefix)) lines.emplace_back(line.substr(prefix.size()));
  }
  return lines;
}

class SampleTest : public PixelTest {
 protected:
  void SetUp() override {
    const ProgramResult packed =
        RunCommand(RepositoryPath("tools/pack-sample") + " quarn-pack " + scratch / "");
    ASSERT_EQ(packed.exitCode, 0) << packed.err;
    server.emplace("--content " + scratch / "update");
    setenv("QUARN_GAME_PORT", server->gamePort.c_str(), 1);
    setenv("QUARN_CONTENT_PORT", server->httpPort.c_str(), 1);
  }

  void ReportTo(const ReportServer& reports) const {
    Settings settings = Settings::Read(scratch / "app");
    settings.reportHosts = {reports.url};
    settings.reportKey = ReportServer::kKey;
    scratch.Write("app/settings.json", WriteJson(ToValue(settings)));
  }

  std::string Command(std::string_view options) const {
    return fmt::format("quarn {} --data {} --headless {}", scratch / "app", scratch / "data", options);
  }

  std::optional<DevServer> server;
};

TEST_F(SampleTest, TheTourPassesEveryScreenWithoutAnError) {
  setenv("QUARN_TOUR", (scratch / "").c_str(), 1);
  const ProgramResult run = RunCommand(Command("--step 0.04"));
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_THAT(LinesAfter("E ", run.err), IsEmpty()) << run.err;
  EXPECT_THAT(LinesAfter("Emberfall ", run.out),
              ElementsAre("1.0.1, first edition", "1.0.2, second edition"));
  EXPECT_THAT(LinesAfter("main screen: ", run.out), ElementsAre("Lady Aldith, level 12"));
  EXPECT_THAT(run.out, testing::EndsWith("tour: complete\n"));

  for (const char* name : kScreens) {
    const Bitmap shot = Bitmap::Decode(ReadFile(scratch / fmt::format("{}.png", name)));
    std::set<uint32_t> colours;
    for (int y = 0; y < shot.height; y += 4)
      colours.insert(std::bit_cast<uint32_t>(shot.At(y * shot.width / shot.height, y)));
    EXPECT_GT(colours.size(), 10U) << name << " is blank";
  }
}

TEST_F(SampleTest, TheTourEndsAtOnceWithAnUnknownScreenOrAnError) {
  setenv("QUARN_TOUR", "", 1);
  setenv("QUARN_TOUR_ONLY", "shop", 1);
  const ProgramResult unknown = RunCommand(Command("--step 0.04"));
  EXPECT_EQ(unknown.exitCode, 1);
  EXPECT_THAT(unknown.err, HasSubstr("QUARN_TOUR_ONLY names no screen \"shop\"; the screens are map, battle, "
                                     "hero, ranking, chat, fair, gallery, settings"));

  // The hero's screen fails once its template has loaded, in a task of its own; the battle's in what its task
  // waits for.
  const std::pair<std::string, const char*> breakages[] = {
      {"hero", "s/^  local window = UI.OpenScene(.*$/&  local x = nil x.y = 1/"},
      {"battle", "s/return window.fight.isOver end/return window.fight.isOver.yet end/"},
  };
  for (const auto& [screen, edit] : breakages) {
    SCOPED_TRACE(screen);
    const ProgramResult broken = RunCommand(fmt::format(
        "cd {} && rm -rf broken && cp -r {} broken && sed -i '{}' broken/scripts/screens/{}.lua && "
        "quarn-pack broken app",
        scratch / "", RepositoryPath("sample"), edit, screen));
    ASSERT_EQ(broken.exitCode, 0) << broken.err;
    setenv("QUARN_TOUR_ONLY", screen.c_str(), 1);
    // Without a content server, whose update would bring the scripts back.
    const ProgramResult run = RunCommand("unset QUARN_CONTENT_PORT; " + Command("--step 0.04"));
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_THAT(run.out, testing::EndsWith("tour: failed at " + screen + "\n"));
    EXPECT_THAT(run.err, HasSubstr("E screens." + screen + ":"));
  }
}

TEST_F(SampleTest, ATouchLeadsFromTheLoginToTheMainScreenAndTheFunnelIsReported) {
  ReportServer reports;
  ReportTo(reports);
  unsetenv("QUARN_CONTENT_PORT");
  const std::string input = scratch.Write("input", "60 down 0 450 280\n62 up 0 450 280\n");
  const ChildProcess game(Command("--step 0.02 --input " + input));
  EXPECT_EQ(game.WaitFor("main screen: "), "Lady Aldith, level 12");
  RunUntil([&] { return reports.Events().size() >= 5; });
  EXPECT_THAT(reports.Events(), ElementsAre("INIT 0", "PLAY_SPLASH 500", "ENTER_GAME 1000",
                                            "PLUGIN_FINISH 2000", "LUA_FINISH 2000"));
}

TEST_F(SampleTest, AKillAtAnyMomentOfAHotUpdateLeavesWholeContentAndLosesNoEvent) {
  using Clock = std::chrono::steady_clock;
  ReportServer reports;
  ReportTo(reports);
  setenv("QUARN_TOUR", "", 1);
  setenv("QUARN_TOUR_ONLY", "", 1);
  const std::string events = scratch / ("data/" + CryptographHelper::Md5String("PReport"));

  // One undisturbed update tells how long the time is in which a kill matters.
  Clock::duration updateTime;
  {
    const ChildProcess game(Command("--step 0.02"));
    game.WaitFor("first edition");
    const Clock::time_point start = Clock::now();
    game.WaitFor("second edition");
    updateTime = Clock::now() - start;
  }

  std::mt19937 random(2026);
  for (int round = 0; round < 12; ++round) {
    SCOPED_TRACE(round);
    std::filesystem::remove_all(scratch / "data");
    reports.isDown = true;
    {
      const ChildProcess game(Command("--step 0.02"));
      game.WaitFor("first edition");
      std::this_thread::sleep_for(updateTime * (random() % 120) / 100);
    }
    const std::vector<std::string> stored = ListFiles(events);
    ASSERT_GE(stored.size(), 4U);
    const size_t reportedBefore = reports.Reports().size();
    reports.isDown = false;

    // Without a content server, so that the launch has to do with what the kill left.
    const ProgramResult next = RunCommand("unset QUARN_CONTENT_PORT; " + Command("--step 0.02"));
    ASSERT_THAT(next.out, HasSubstr("main screen")) << next.err;
    EXPECT_THAT(LinesAfter("E ", next.err), IsEmpty());
    EXPECT_THAT(LinesAfter("Emberfall ", next.out),
                ElementsAre(testing::AnyOf("1.0.1, first edition", "1.0.2, second edition")));

    // Each event of both launches has been delivered, or is still stored.
    constexpr size_t kEventsOfALaunch = 5;
    const auto whole =
        std::ranges::count_if(stored, [](const std::string& name) { return !name.ends_with('~'); });
    EXPECT_GE(reports.Reports().size() - reportedBefore + ListFiles(events).size(), whole + kEventsOfALaunch);
  }
}

/// What a restart must not let grow. A program compiled for a shader variant is kept as long as the context,
/// and is made at the first moment drawn that shows the variant, which only some timings reach; so the GPU
/// objects leave out the programs that the device keeps, and still count any other.
struct Levels {
  size_t objects = LiveObjectCount();
  ptrdiff_t threads = EntriesOf("/proc/self/task");
  ptrdiff_t descriptors = EntriesOf("/proc/self/fd");
  int gpuObjects = RenderStats::LiveGpuObjects() - RenderStats::CompiledPrograms();

  static ptrdiff_t EntriesOf(const char* folder) {
    return std::distance(std::filesystem::directory_iterator(folder), {});
  }

  std::string Text() const {
    return fmt::format("{} objects, {} threads, {} descriptors, {} GPU objects besides programs", objects,
                       threads, descriptors, gpuObjects);
  }
};

/// The sample inside this process, so that its resources can be counted.
class RestartTest : public SampleTest, public testing::WithParamInterface<int> {
 protected:
  /// Restarts into the tour of one screen; without one, into a game that waits at the login.
  void RestartInto(const char* screen) {
    screen ? setenv("QUARN_TOUR", "", 1) : unsetenv("QUARN_TOUR");
    setenv("QUARN_TOUR_ONLY", screen ? screen : "", 1);
    App::exitCode.reset();
    LuaHelper::ReStart();
    Frames();
  }

  Levels LevelsAtTheLogin() {
    RestartInto(nullptr);
    RunUntil([] { return SceneObject::Find("login") && !SceneObject::Find("first_splash"); });
    RunFor(1);
    Draw();
    return {};
  }
};

TEST_P(RestartTest, RestartsAtRandomMomentsLeaveNothingBehind) {
  Settings::Use(Settings::Read(scratch / "app"));
  AssetBundle::Resources().Unload(true);
  BuildFirstScene();

  // A first start, in which the screens make what is made once and kept: fonts and the like.
  const char* screens[] = {kScreens[GetParam() * 2], kScreens[GetParam() * 2 + 1]};
  int tourFrames[2] = {};
  for (int i : {0, 1}) {
    RestartInto(screens[i]);
    RunUntil([&] {
      ++tourFrames[i] % 25 == 0 ? Draw() : Frames();
      return App::exitCode.has_value();
    });
  }
  const Levels first = LevelsAtTheLogin();

  std::mt19937 random(GetParam());
  for (int restart = 0; restart < 25; ++restart) {
    RestartInto(screens[restart % 2]);
    Frames(static_cast<int>(random() % (2 * tourFrames[restart % 2])));
    if (restart % 5 == 0) Draw();
  }
  EXPECT_EQ(LevelsAtTheLogin().Text(), first.Text());
  // The SDK may answer a login that the closed scripts asked for, and finds their function gone.
  EXPECT_THAT(TakeErrors(), testing::Each(HasSubstr("its Lua state is closed")));
}

INSTANTIATE_TEST_SUITE_P(AHundredInAll, RestartTest, testing::Range(0, 4));

}  // namespace
}  // namespace quarn
